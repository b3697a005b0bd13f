# Thin wrapper over CMake: `make run` builds and runs the program on the bundled sample month, `make check` builds
# and runs every test.
JOBS ?= $(shell nproc)

.PHONY: all build run check check-sanitize clean

all: build

build:
	cmake --preset release >/dev/null
	cmake --build build/release -j $(JOBS)

run: build
	./build/release/ionomonth

check: build
	ctest --test-dir build/release --output-on-failure -j $(JOBS)

check-sanitize:
	cmake --preset sanitize >/dev/null
	cmake --build build/sanitize -j $(JOBS)
	ctest --test-dir build/sanitize --output-on-failure -j $(JOBS)

clean:
	rm -rf build
