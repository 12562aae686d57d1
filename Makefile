# Thin front door: every target first installs what is missing, then defers to CMake's presets.
.PHONY: all deps build run run-pair run-paddle test sanitize memcheck bench package lint clean \
	web web-serve web-test

JOBS := $(shell nproc)

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	@scripts/run $@ build/ballswarm

run-pair: build
	@scripts/run $@ build/ballpair

run-paddle: build
	@scripts/run $@ build/kippelfeld

test: build
	ctest --preset default -j $(JOBS) -LE 'memcheck|package'

# ASan and UBSan over every test, end to end included, with the full million-frame soaks.
sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	timeout 3600 ctest --preset sanitize -j $(JOBS) -LE 'memcheck|package'

# The real programs under valgrind in a private X server.
memcheck: build
	@scripts/install-deps memcheck
	timeout 1800 ctest --preset default -L memcheck

bench: build
	./build/bench/swarm_bench
	./build/bench/pair_bench
	xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" ./build/bench/frame_pacing 600

# The Debian package, built by Debian's tooling into build/, then the check of what it holds.
package: build
	@scripts/install-deps package
	scripts/package build
	ctest --preset default -L package

lint: build
	@scripts/install-deps lint
	scripts/lint build

# The three programs as web pages in build-web/: SDL built for the browser once, from Debian's
# source, then the pages (build-web/index.html links them). NODE_PATH finds Debian's acorn for emcc
# when another node comes first.
web web-test: export NODE_PATH := /usr/share/nodejs
web:
	@scripts/install-deps web
	scripts/web-sdl build-web/sdl
	emcmake cmake --preset web
	cmake --build --preset web -j $(JOBS)

web-serve: web
	@scripts/web-serve build-web

# The pages in headless Chromium: what each program shows and prints, its keys, its end, and the
# figures of docs/performance.md.
web-test: web
	timeout 900 tests/web/run_web_tests build-web

clean:
	rm -rf build build-sanitize build-web
