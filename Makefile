# Everything a fresh Debian machine needs, from nothing but git and make.
JOBS ?= $(shell nproc)
DEV := build/dev
CONTENT := content

.PHONY: deps configure build play test bench fuzz format clean

# Under `make play` the installer's and the build's own lines go to build/dev/build.log (shown
# when a step fails), so that the screen holds the game only.
ifneq ($(filter play,$(MAKECMDGOALS)),)
QUIET = >>$(DEV)/build.log 2>&1 || { cat $(DEV)/build.log; exit 1; }
endif

deps:
	@mkdir -p $(DEV) && : >$(DEV)/build.log
	@bash scripts/install-deps $(QUIET)

configure: deps
	@cmake --preset dev >/dev/null

build: configure
	@cmake --build $(DEV) -j $(JOBS) $(QUIET)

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
