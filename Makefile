MAKEFLAGS += --no-print-directory
# Thin wrapper over CMake: `make run` builds and runs the program on the bundled sample month, `make check` builds
# and runs every test (`make check-clang` the same with clang++), `make bench` builds and runs the benchmarks, `make
# fuzz` builds the fuzz targets with clang++ and runs each for a bounded time, `make format` lays out the C++ sources
# by .clang-format and `make check-format` names the files that do not follow it. `run`, `check`, `check-snippets`,
# `check-clang`, `fuzz`, `format` and `check-format` first install the Debian packages they need where missing
# (tools/prerequisites.sh), so that a fresh clone needs nothing else.
JOBS ?= $(shell nproc)

.PHONY: all configure build programs run check check-snippets check-sanitize check-scalar check-clang bench fuzz \
        format check-format clean

all: build

configure:
	@tools/prerequisites.sh build
	cmake --preset release >/dev/null

build: configure
	cmake --build build/release -j $(JOBS)

# Only what `make run` runs: the program and the sample generator, without the tests.
programs: configure
	cmake --build build/release -j $(JOBS) --target ionomonth make_sample_month

SAMPLE := build/sample

# The sample month is generated from a fixed seed, then the dialogue is answered from samples/answers.txt; the two
# arguments name the log and the listing.
run: programs
	mkdir -p $(SAMPLE)
	./build/release/make_sample_month --seed 1 $(SAMPLE)/month.txt
	cd $(SAMPLE) && ../release/ionomonth month.log month.listing < ../../samples/answers.txt > console.txt
	@echo "report:  $(SAMPLE)/month.report"
	@echo "log:     $(SAMPLE)/month.log"
	@echo "listing: $(SAMPLE)/month.listing"
	@echo "console: $(SAMPLE)/console.txt"

check: build
	ctest --test-dir build/release --output-on-failure -j $(JOBS)

# The README's pandas and R snippets, run on the exports of the sample month (docs/snippets).
check-snippets: programs
	@tools/prerequisites.sh snippets
	docs/snippets/check build/release

check-sanitize:
	cmake --preset sanitize >/dev/null
	cmake --build build/sanitize -j $(JOBS)
	ctest --test-dir build/sanitize --output-on-failure -j $(JOBS)

# The tests of a build that sorts the columns of rows of fields one at a time, the path of machines without SSE2.
check-scalar:
	cmake --preset scalar >/dev/null
	cmake --build build/scalar -j $(JOBS)
	ctest --test-dir build/scalar --output-on-failure -j $(JOBS)

# The tests of a build with clang++, the other compiler that Debian ships, so that the code stays portable to both
# (installed where missing, with the build's packages).
check-clang:
	@tools/prerequisites.sh build clang
	cmake --preset clang >/dev/null
	cmake --build build/clang -j $(JOBS)
	ctest --test-dir build/clang --output-on-failure -j $(JOBS)

# Each fuzz target runs FUZZ_SECONDS on a freshly made seed corpus (FUZZ_JOBS processes side by side); any crash,
# leak, sanitizer report or hang fails the target.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1

fuzz:
	@tools/prerequisites.sh build fuzz
	cmake --preset fuzz >/dev/null
	cmake --build build/fuzz -j $(JOBS)
	fuzz/run_fuzzers.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The benchmarks, in a release build of their own; never part of `make check`. BENCH_FLAGS go to the benchmark
# program, e.g. BENCH_FLAGS=--benchmark_filter=RecordReader.
bench:
	cmake --preset bench >/dev/null
	cmake --build build/bench -j $(JOBS)
	./build/bench/bench/ionomonth_bench $(BENCH_FLAGS)

# `make install` puts the program, its man page, its documents (README, sample plot, copyright, changelog) and the
# bash completion under PREFIX (bin/, share/man/man1/, share/doc/ionomonth/, share/bash-completion/completions/);
# DESTDIR, when given, is put in front of every path, for a staged install. `make package` packs the same as a Debian
# package in build/release. Both build only what they install, in the release build.
PREFIX ?= /usr/local

.PHONY: installed install package

installed: configure
	cmake --build build/release -j $(JOBS) --target ionomonth ionomonth_documents

install: installed
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)" --strip

package: installed
	@tools/prerequisites.sh package
	rm -f build/release/ionomonth_*.deb
	cd build/release && cpack -G DEB
	@ls build/release/ionomonth_*.deb

# Lays out the C++ sources by .clang-format, with clang-format 14 (installed where missing).
format:
	@tools/prerequisites.sh format
	tools/format.sh apply

# Names each C++ source that does not follow .clang-format, and fails if there is one; changes nothing.
check-format:
	@tools/prerequisites.sh format
	@tools/format.sh check

clean:
	rm -rf build
