# make test: install what is missing, configure, build, run every test.
# make demo: build and run the program's main job on a sample.
# make run:  open the program's window (needs a display).
# make bench: time the unattended run against xcopy, rsync and the floor (not a test; BENCH_ARGS=...).
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: all setup configure build test demo run bench clean

all: build

setup:
	@tools/setup

configure: setup
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja \
	    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@tools/wine-prefix $(CURDIR)/build/wineprefix
	@cd $(BUILD) && ctest -j $(JOBS) --output-on-failure --timeout 1200

demo: build
	@tools/demo $(BUILD)

run: build
	@tools/wine-run --display $(BUILD)/out/Quoril.exe

bench: build
	@tools/bench --build $(BUILD) $(BENCH_ARGS)

clean:
	rm -rf $(BUILD)
