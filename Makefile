# The two entry points: `make demo` (the main job) and `make test` (every test).
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PYTHON ?= /usr/bin/python3
# Where the build puts `_trelvik.abi3.so` (python/module.cmake).
PY_MODULE_DIR = $(abspath $(BUILD_DIR))/python

.PHONY: deps configure build module test ctest pytest demo clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DPython3_EXECUTABLE=$(PYTHON)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The Python module alone (what the demo needs), without the C++ test executables.
module: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target trelvik_python

ctest: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The Python tests (python/tests) against the built module, with Debian's interpreter and
# python3-pytest. pytest's exit code 5 ("no tests collected") fails too: python/tests holds
# tests, so collecting none means they were lost.
define run_pytest
	@TRELVIK_BUILD_DIR=$(abspath $(BUILD_DIR)) $(PYTHON) -m pytest -p no:cacheprovider python/tests; \
	rc=$$?; \
	if [ $$rc -eq 5 ]; then echo "pytest: no tests were collected from python/tests" >&2; exit 1; fi; \
	exit $$rc
endef

# The Python tests alone: only the two modules they load are built.
pytest: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target trelvik_python trelvik_python_argtest
	$(run_pytest)

# pytest runs after ctest (not beside it, even under make -j).
test: ctest
	$(run_pytest)

# A short example (examples/demo.py), with the module just built: extracts the text of the
# bundled sample sheets, validates a sample sheet JSON and converts the sample PDF. Without
# TRELVIK_DEMO_BACKEND and TRELVIK_DEMO_API_KEY the model replies are replayed from
# examples/replies/ by a loopback server, so no key and no network are needed.
demo: module
	PYTHONPATH=$(PY_MODULE_DIR) $(PYTHON) examples/demo.py

clean:
	rm -rf $(BUILD_DIR)
