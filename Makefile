# make run: the game headless on the release build · make test: every test · make bench: every benchmark
# make tsan: every test again under ThreadSanitizer
.PHONY: run test tsan bench deps format clean

JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

deps:
	@scripts/install-deps

build/test/build.ninja: | deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZIB_SANITIZE=ON -DZIB_WERROR=ON $(CMAKE_FLAGS)

build/tsan/build.ninja: | deps
	cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZIB_SANITIZE_THREAD=ON -DZIB_WERROR=ON $(CMAKE_FLAGS)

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
	build/release/src/App/zib-runner

bench: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	@set -e; for b in build/release/bench/*_bench; do echo "== $$b"; $$b; done

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
