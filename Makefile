# Everything a fresh Debian machine needs, from nothing but git and make.
JOBS ?= $(shell nproc)
DEV := build/dev
CONTENT := content

.PHONY: deps configure build play test bench fuzz format clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake --preset dev >/dev/null

build: configure
	@cmake --build $(DEV) -j $(JOBS)

# The game in a window where there is a display, in the terminal elsewhere.
play: build
	@$(DEV)/src/templatestory play --content $(CONTENT) --log-level off --log-file $(DEV)/play.log

test: build
	@ctest --test-dir $(DEV) -j $(JOBS) --output-on-failure

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build build/release -j $(JOBS)
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b || exit 1; done
	@echo "== bench/against-inkjs"; python3 bench/against-inkjs build/release

# Each fuzz target runs a million inputs; FUZZ_RUNS overrides.
FUZZ_RUNS ?= 1000000
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build build/fuzz -j $(JOBS)
	@bash scripts/run-fuzz build/fuzz $(FUZZ_RUNS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf build
