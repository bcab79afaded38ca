# The front door: every target installs missing packages and builds what it needs.
BUILD ?= build
TYPE ?= Release
JOBS ?= $(shell nproc)
SOURCES = $(shell git ls-files '*.cpp' '*.hpp')

.PHONY: build run test gallery bench sanitize soak lint format clean packages configure display

build: configure
	cmake --build $(BUILD) -j $(JOBS) --target programs

run: build
	$(BUILD)/bin/fiestora $(ARGS)

# The game opens a window, so make run stops before the long build when there is nowhere to open it.
display:
	@test -n "$$DISPLAY$$WAYLAND_DISPLAY$$SDL_VIDEODRIVER" || { \
	    echo "fiestora: there is no display: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2; \
	    echo "Without one, make build and play with $(BUILD)/bin/fiestora-drive: see docs/driver.md." >&2; \
	    exit 1; }

ifneq ($(filter run,$(MAKECMDGOALS)),)
packages: display
endif

test: configure
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --no-tests=error $(if $(TESTS),-R '$(TESTS)')

gallery: configure
	cmake --build $(BUILD) -j $(JOBS)
	FIESTORA_GALLERY=1 ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure -R Gallery
	@echo "The pictures are in $(BUILD)/gallery"

# ARGS reaches the bench split at blanks and nothing else, so that a filter's | is the bench's, not the shell's. make
# exits with 2 whenever the bench does not exit with 0; make's "Error" line gives the bench's own code.
bench: export BENCH_ARGS = $(ARGS)
bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target fiestora-bench
	@set -f; echo $(BUILD)/bin/fiestora-bench $$BENCH_ARGS; exec $(BUILD)/bin/fiestora-bench $$BENCH_ARGS

sanitize:
	$(MAKE) test BUILD=build-sanitize TYPE=Sanitize

soak:
	FIESTORA_SOAK=1 $(MAKE) test BUILD=build-sanitize TYPE=Sanitize TESTS=Soak

# The sources are too many to echo on one line. For every file clang-tidy prints its command and a count of the
# warnings that it hides in the system's headers ("N warnings generated."): those lines are left out, so that a finding
# stands alone.
lint: SHELL := /bin/bash
lint: .SHELLFLAGS := -o pipefail -c
lint:
	scripts/install-packages lint
	@echo "clang-format --dry-run --Werror on $(words $(SOURCES)) sources"
	@clang-format --dry-run --Werror $(SOURCES)
	cmake -S . -B build-lint -G Ninja -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
	run-clang-tidy-19 -quiet -j $(JOBS) -p build-lint -extra-arg=-Wno-error '^$(CURDIR)/(src|tools|apps)/' 2>&1 \
	    | { grep -vE '^$$|^\[ *[0-9]+/[0-9]+\]\[[0-9.]+s\] clang-tidy|^[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$$' || true; }

format:
	scripts/install-packages lint
	@echo "clang-format -i on $(words $(SOURCES)) sources"
	@clang-format -i $(SOURCES)

clean:
	rm -rf build build-sanitize build-lint

packages:
	@scripts/install-packages

configure: packages
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE)
