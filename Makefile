# Thin front door: every target first installs the packages it needs and is missing, then runs one
# of CMake's workflow presets (CMakePresets.json), which configures, builds and tests. Building and
# running the programs asks for nothing else; the tests, the benchmarks, the checkers and the
# package add their own packages.
.PHONY: all deps build run run-pair run-paddle build-tests test sanitize memcheck bench package \
	autopkgtest lint lint-platforms clean web web-dist web-serve web-test web-bench windows windows-test \
	cross-test fresh-test release

JOBS := $(shell nproc)
export CMAKE_BUILD_PARALLEL_LEVEL := $(JOBS)
export CTEST_PARALLEL_LEVEL := $(JOBS)

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --workflow --preset programs

run: build
	@scripts/run $@ build/ballswarm

run-pair: build
	@scripts/run $@ build/ballpair

run-paddle: build
	@scripts/run $@ build/kippelfeld

# The programs and every test; the benchmarks too where Google Benchmark is installed. A package
# the tests need that is missing fails the configure.
build-tests:
	@scripts/install-deps test
	cmake --workflow --preset build-tests

# The same, and every test run but valgrind's and the package's.
test:
	@scripts/install-deps test
	cmake --workflow --preset default

# ASan and UBSan over every test, end to end included, with the full million-frame soaks, and a
# short run of each benchmark.
sanitize:
	@scripts/install-deps test bench
	timeout 3600 cmake --workflow --preset sanitize

# The real programs under valgrind in a private X server.
memcheck:
	@scripts/install-deps test memcheck
	cmake --workflow --preset memcheck

bench:
	@scripts/install-deps bench
	cmake --workflow --preset bench
	./build/bench/swarm_bench
	./build/bench/pair_bench
	xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" ./build/bench/frame_pacing 600

# The Debian package, built by Debian's tooling into build/, then the check of what it holds.
package: build-tests
	@scripts/install-deps package
	scripts/package build
	ctest --preset package

# The package's own tests, run by Debian's autopkgtest with the package installed in a fresh minimal
# Debian 12 (kept in build/); see scripts/autopkgtest.
autopkgtest: package
	@scripts/install-deps autopkgtest
	scripts/autopkgtest build

# The unit tests built for arm64 and s390x and run under qemu, and the same fixed runs on those
# and on this machine, which must agree to the bit; the targets' libraries in build-cross/. Then
# the package cross-built for arm64 in a Debian of its own, and its check.
cross-test:
	@scripts/install-deps cross
	scripts/cross-test
	scripts/cross-package build-cross

# The README's set-up on a pristine Debian 12, as a user with sudo and as root: make run's and
# make test's own installs, build and tests in a fresh system each (scripts/fresh-test).
fresh-test:
	@scripts/install-deps fresh
	scripts/fresh-test

# Formatting and clang-tidy over the desktop's sources, the tests' and the benchmarks' too, so all
# of them are built first; the sanitized runs' helper against the sanitize preset's build, which
# needs only configuring; the template for new platforms against a build of its own, whose unit
# tests run. scripts/lint takes which build compiles each source from every build's compile
# database, the browser's, Windows' and the Wine runs' project too, so those are configured.
lint:
	@scripts/install-deps test bench lint web windows
	cmake --workflow --preset lint
	cmake --preset sanitize >/dev/null
	cmake --workflow --preset template
	cmake --preset web >/dev/null
	cmake --preset windows >/dev/null
	cmake --build --preset windows --target host_wine_tests >/dev/null
	scripts/lint desktop

# The browser's and Windows' sources, each against its own build; the desktop's builds configured
# for their compile databases.
lint-platforms: web windows
	@scripts/install-deps test bench lint
	cmake --preset lint >/dev/null
	cmake --preset sanitize >/dev/null
	cmake --preset template >/dev/null
	scripts/lint platforms

# The three programs as web pages in build-web/: SDL built for the browser once, from Debian's
# source, by the preset's configure, then the pages (build-web/index.html links them). NODE_PATH
# finds Debian's acorn for emcc when another node comes first.
lint web web-dist web-test web-bench: export NODE_PATH := /usr/share/nodejs
web:
	@scripts/install-deps web
	cmake --workflow --preset web

# The folder to publish on any static web host, build-web/dist/, and the same zipped as
# build-web/dist.zip: the pages, their icons and manifests, and the service worker that keeps them
# for offline play.
web-dist:
	@scripts/install-deps web
	cmake --workflow --preset web-dist

# The published folder, and nothing else of the build, on this machine's loopback; ADDR=0.0.0.0 or
# ADDR=:: serves it to other machines too (a phone on the same network).
web-serve: web-dist
	@scripts/web-serve build-web/dist $(ADDR)

# The pages in Chromium and in Firefox: what each program shows and prints, its keys, its end,
# its pace, its download, the pages on phones and short screens, full screen, play again, the
# published folder and its offline play.
web-test:
	@scripts/install-deps web web-test
	cmake --workflow --preset web-test

# The pages' figures for docs/performance.md, in both browsers: first frame, frames per second,
# longest frame, the frame callback's time, sizes.
web-bench: web
	@scripts/install-deps web-test
	timeout 900 tests/web/run_web_bench build-web

# The three programs for 64-bit Windows in build-windows/: SDL built for Windows once, from
# Debian's source, by the preset's configure, then the .exe files, a zip of them and the installer.
windows:
	@scripts/install-deps windows
	cmake --workflow --preset windows

# Under Wine, in prefixes of their own that the run removes: the unit tests, the downloads, and the
# programs end to end in private X servers, the installer included.
windows-test: windows
	tests/windows/run-tests build-windows

# The release of debian/changelog's version in build-release/ballswarm-VERSION/: the source
# tarball, the packages for amd64 and arm64, the Windows zip and installer, the pages' zip, the
# notes and SHA256SUMS; refused on a tree with changes not committed or versions that disagree.
release:
	@scripts/install-deps package windows web cross
	scripts/release build-release

clean:
	rm -rf build build-sanitize build-web build-windows build-cross build-fresh build-template \
		build-release
