# Wiredraw's two everyday commands are `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# The fuzz build (clang, every library instrumented), seconds per target, targets run at once, and
# which targets (all when empty).
FUZZ_BUILD ?= build-fuzz
FUZZ_TIME ?= 600
FUZZ_JOBS ?= 4
FUZZ ?=

.PHONY: all deps configure build test asan tsan run lint format bench fuzz fuzz-build clean

all: build

deps:
	@sh tools/deps.sh

configure:
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: deps configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer (without the pooled
# allocator), in a build folder of its own, leak checking on: any report fails its test. Only
# system libraries are left out of the leak reports (tools/lsan.supp).
ASAN_BUILD ?= build-asan

asan:
	@ASAN_OPTIONS="detect_leaks=1 $${ASAN_OPTIONS:-}" \
		UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1 $${UBSAN_OPTIONS:-}" \
		LSAN_OPTIONS="suppressions=$(CURDIR)/tools/lsan.supp $${LSAN_OPTIONS:-}" \
		$(MAKE) --no-print-directory test BUILD=$(ASAN_BUILD) \
		CMAKE_FLAGS="-DWD_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)"

# The allocator's threaded tests under ThreadSanitizer, in a build folder of their own.
TSAN_BUILD ?= build-tsan
TSAN_TESTS ?= AllocatorTest.*Thread*

tsan: deps
	@cmake -S . -B $(TSAN_BUILD) -G Ninja -DWD_SANITIZE=thread $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target foundation_tests
	@TSAN_OPTIONS="halt_on_error=1 $${TSAN_OPTIONS:-}" \
		$(TSAN_BUILD)/tests/foundation/foundation_tests --gtest_filter='$(TSAN_TESTS)'

# The editor on the sample design the build makes with the design generator of tests/; without a
# display there is nobody to use it.
SAMPLE = $(BUILD)/sample.wdp

run: build
	@if [ -z "$$DISPLAY" ]; then echo "make run: the editor needs a display (DISPLAY is not set)"; exit 1; fi
	@$(BUILD)/app/wiredraw $(SAMPLE)

LINT_FILES = $(shell git ls-files '*.h' '*.cpp' '*.hpp' '*.cc')

lint:
	@clang-format --dry-run --Werror $(LINT_FILES)

format:
	@clang-format -i $(LINT_FILES)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

fuzz-build: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DWD_FUZZ=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target wd_fuzz

fuzz: fuzz-build
	@sh fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_TIME) $(FUZZ_JOBS) $(FUZZ)

clean:
	@rm -rf $(BUILD)
