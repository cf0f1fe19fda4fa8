# make run: the game on the release build, in a window when a display is there (ARGS="--help" and others) · make test: every test · make bench: every benchmark
# make tsan: every test again under ThreadSanitizer
# make clang: the whole tree built with clang · make fuzz: each fuzz target for FUZZ_SECONDS
.PHONY: run test tsan bench deps fuzz-deps clang fuzz format clean

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=
ARGS ?=

deps:
	@scripts/install-deps

fuzz-deps: deps
	@scripts/install-fuzz-deps

build/test/build.ninja: | deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZIB_SANITIZE=ON -DZIB_WERROR=ON $(CMAKE_FLAGS)

build/tsan/build.ninja: | deps
	cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZIB_SANITIZE_THREAD=ON -DZIB_WERROR=ON $(CMAKE_FLAGS)

build/clang/build.ninja: | fuzz-deps
	CC=clang CXX=clang++ cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZIB_WERROR=ON $(CMAKE_FLAGS)

build/fuzz/build.ninja: | fuzz-deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZIB_FUZZ=ON $(CMAKE_FLAGS)

build/release/build.ninja: | deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

test: deps build/test/build.ninja
	cmake --build build/test -j $(JOBS)
	ctest --test-dir build/test --output-on-failure -j $(JOBS)

tsan: deps build/tsan/build.ninja
	cmake --build build/tsan -j $(JOBS)
	ctest --test-dir build/tsan --output-on-failure -j $(JOBS)

run: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target zib-runner
	build/release/src/App/zib-runner $(ARGS)

bench: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	@set -e; for b in build/release/bench/*_bench; do echo "== $$b"; $$b; done

clang: fuzz-deps build/clang/build.ninja
	cmake --build build/clang -j $(JOBS)

# Findings go to build/fuzz/fuzz-findings/<target>/, new inputs to build/fuzz/fuzz-corpus/<target>/.
fuzz: fuzz-deps build/fuzz/build.ninja
	cmake --build build/fuzz -j $(JOBS) --target fuzzers
	tests/fuzz/run-fuzz.sh build/fuzz $(FUZZ_SECONDS)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
