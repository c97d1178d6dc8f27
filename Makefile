# The two entry points: `make demo` (the main job) and `make test` (every test).
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PYTHON ?= /usr/bin/python3

.PHONY: deps configure build test ctest pytest demo clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DPython3_EXECUTABLE=$(PYTHON)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

ctest: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

test: ctest

clean:
	rm -rf $(BUILD_DIR)
