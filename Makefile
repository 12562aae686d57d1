# Thin front door: every target first installs what is missing, then defers to CMake's presets.
.PHONY: all deps build run run-pair test clean

JOBS := $(shell nproc)

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	./build/ballswarm

run-pair: build
	./build/ballpair

test: build
	ctest --preset default -j $(JOBS)

clean:
	rm -rf build
