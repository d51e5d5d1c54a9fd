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

.PHONY: all deps build run test bench sheets clean format build-types install package

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/run-quillboard $(BUILD)

# Besides the tests: every header compiles on its own, and the other build types compile.
test: build
	cmake --build $(BUILD) -j $(JOBS) --target qb_headers
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300
	$(MAKE) build-types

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
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-Debug $(BUILD)-Release
