# The two commands a new user needs: `make run` and `make test`. Both install what is missing.
BUILD ?= build
JOBS ?= $(shell nproc)
SANITIZE ?= 0
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

ifeq ($(SANITIZE),1)
BUILD := $(BUILD)-sanitize
CMAKE_FLAGS += -DQB_SANITIZE=ON
endif

FUZZ_BUILD ?= $(BUILD)-fuzz
# Seconds each fuzz target runs: `make fuzz` for a real run, `make test` for a short one.
FUZZ_SECONDS ?= 60
TEST_FUZZ_SECONDS ?= 10

.PHONY: all deps build run test bench sheets clean format build-types install package fuzz \
	fuzz-build soak

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/run-quillboard $(BUILD)

# Besides the tests: every header compiles on its own, every fuzz target runs briefly, and the
# other build types compile.
test: build fuzz-build
	cmake --build $(BUILD) -j $(JOBS) --target qb_headers
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300
	scripts/run-fuzzers $(FUZZ_BUILD) $(TEST_FUZZ_SECONDS) $(JOBS)
	$(MAKE) build-types

# The libFuzzer targets of fuzz/, built by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of their own.
$(FUZZ_BUILD)/build.ninja:
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQB_FUZZ=ON

fuzz-build: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

# A minute of load and abuse against a real host copy (SOAK_SECONDS to change it), with its
# figures; fails on any message lost, duplicated or reordered, or a crash.
SOAK_SECONDS ?= 60
soak: build
	$(BUILD)/soak/soak_run $(SOAK_SECONDS)

# The program, its data file, the desktop entry, the icons and the manual page under PREFIX.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the same layout under /usr, in $(BUILD).
package: build
	cd $(BUILD) && cpack -G DEB

bench: build
	scripts/run-benchmarks $(BUILD)

# Review pictures of the control look, the raster primitives and the frame, in $(BUILD)/sheets.
sheets: deps $(BUILD)/build.ninja
	BUILD=$(BUILD) scripts/render-sheets

# The other two build types compile too (make build is RelWithDebInfo), warnings as errors.
build-types: deps
	for type in Debug Release; do \
		cmake -S . -B $(BUILD)-$$type -G Ninja -DCMAKE_BUILD_TYPE=$$type $(CMAKE_FLAGS) && \
		cmake --build $(BUILD)-$$type -j $(JOBS) || exit 1; \
	done

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-Debug $(BUILD)-Release $(FUZZ_BUILD)
