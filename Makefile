# The two entry points: `make demo` (the main job) and `make test` (every test).
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PYTHON ?= /usr/bin/python3
# Where the build puts `_trelvik.abi3.so` (python/module.cmake).
PY_MODULE_DIR = $(abspath $(BUILD_DIR))/python

.PHONY: deps configure build module test ctest pytest demo clean sanitize fuzz fuzz-build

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

# The Python tests alone: only the two modules they load (and their preload library) are built.
pytest: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target trelvik_python trelvik_python_argtest trelvik_thread_start_shim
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

# The sanitizer build (own folder): every test and the Python tests under AddressSanitizer
# and UndefinedBehaviorSanitizer; undefined behaviour aborts. The interpreter is not
# instrumented, so the ASan runtime is preloaded for pytest; its leak check is off there
# (the interpreter keeps its own objects alive to exit, which would all count as leaks).
# TRELVIK_SANITIZED=1 tells tests that ASan has reserved a huge address space, so a child's
# address-space cap (RLIMIT_AS) cannot be applied.
SAN_BUILD_DIR ?= build-san
SAN_JOBS ?= $(JOBS)
LIBASAN = $(shell $(CXX) -print-file-name=libasan.so)
# The C++ runtime is preloaded beside it: the interpreter itself does not link it, and the
# sanitizer's exception hook needs the real __cxa_throw when the module first throws.
LIBSTDCXX = $(shell $(CXX) -print-file-name=libstdc++.so)
SAN_ENV = UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 TRELVIK_SANITIZED=1

sanitize: deps
	cmake -S . -B $(SAN_BUILD_DIR) -G Ninja -DPython3_EXECUTABLE=$(PYTHON) -DTRELVIK_SANITIZE=ON
	cmake --build $(SAN_BUILD_DIR) -j $(SAN_JOBS)
	cd $(SAN_BUILD_DIR) && $(SAN_ENV) ctest --output-on-failure -j $(SAN_JOBS)
	@$(SAN_ENV) ASAN_OPTIONS=detect_leaks=0 LD_PRELOAD="$(LIBASAN) $(LIBSTDCXX)" \
	TRELVIK_BUILD_DIR=$(abspath $(SAN_BUILD_DIR)) $(PYTHON) -m pytest -p no:cacheprovider python/tests; \
	rc=$$?; \
	if [ $$rc -eq 5 ]; then echo "pytest: no tests were collected from python/tests" >&2; exit 1; fi; \
	exit $$rc

# libFuzzer targets (core/fuzz), built with clang in their own folder. `make fuzz` runs each
# for FUZZ_SECONDS from its seed corpus (core/fuzz/corpus/<target>; new inputs go to a
# scratch copy, not into the repository); a crash, leak, timeout or memory blow-up fails it
# and leaves the input in $(FUZZ_BUILD_DIR)/findings. FUZZ_JOBS > 1 runs that many fuzzing
# processes per target side by side (`make fuzz FUZZ_SECONDS=600 FUZZ_JOBS=16` for a long run);
# the last line printed per target carries the executions of all of them.
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 30
FUZZ_JOBS ?= 1
FUZZ_TARGETS ?= json docx xlsx ods xls html llm_reply
FUZZ_FLAGS = -timeout=5 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
  $(if $(filter-out 1,$(FUZZ_JOBS)),-fork=$(FUZZ_JOBS))

fuzz-build:
	bash scripts/install-deps.sh --fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DPython3_EXECUTABLE=$(PYTHON) \
	  -DTRELVIK_FUZZ=ON
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	@set -e; mkdir -p $(FUZZ_BUILD_DIR)/findings; \
	for t in $(FUZZ_TARGETS); do \
	  rm -rf $(FUZZ_BUILD_DIR)/corpus/$$t; mkdir -p $(FUZZ_BUILD_DIR)/corpus/$$t; \
	  echo "fuzz_$$t: $(FUZZ_SECONDS) s"; \
	  $(FUZZ_BUILD_DIR)/core/fuzz/fuzz_$$t $(FUZZ_FLAGS) \
	    -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=$(abspath $(FUZZ_BUILD_DIR))/findings/$$t- \
	    $(FUZZ_BUILD_DIR)/corpus/$$t core/fuzz/corpus/$$t 2>$(FUZZ_BUILD_DIR)/fuzz_$$t.log \
	  || { tail -n 60 $(FUZZ_BUILD_DIR)/fuzz_$$t.log >&2; exit 1; }; \
	  grep -E '^stat::number_of_executed_units|^#[0-9]+' $(FUZZ_BUILD_DIR)/fuzz_$$t.log | tail -n 1 || true; \
	done

clean:
	rm -rf $(BUILD_DIR) $(SAN_BUILD_DIR) $(FUZZ_BUILD_DIR)
