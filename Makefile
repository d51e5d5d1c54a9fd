# The two commands a new user needs: `make run` and `make test`. Both install what is missing.
BUILD ?= build
JOBS ?= $(shell nproc)
SANITIZE ?= 0
CMAKE_FLAGS ?=

ifeq ($(SANITIZE),1)
BUILD := $(BUILD)-sanitize
CMAKE_FLAGS += -DQB_SANITIZE=ON
endif

.PHONY: all deps build run test bench sheets clean format

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/run-quillboard $(BUILD)

# Besides the tests: every header compiles on its own.
test: build
	cmake --build $(BUILD) -j $(JOBS) --target qb_headers
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	scripts/run-benchmarks $(BUILD)

# Review pictures of the control look, the raster primitives and the frame, in $(BUILD)/sheets.
sheets: deps $(BUILD)/build.ninja
	BUILD=$(BUILD) scripts/render-sheets

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize
