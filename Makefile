# Wrapper around CMake. `make play` builds and starts the game; `make test` builds and runs the tests.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WERROR ?= 0
UNITY ?= 0
# ccache, where installed, keeps compiled objects between runs (CI on the same machine, a rebuild
# after switching branches); a first build costs the same without it.
LAUNCHER := $(if $(shell command -v ccache 2>/dev/null),-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
UNITY_FLAG := -DORBIT_UNITY_BUILD=$(if $(filter 1,$(UNITY)),ON,OFF)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBIT_WERROR=$(if $(filter 1,$(WERROR)),ON,OFF) $(UNITY_FLAG) $(LAUNCHER)

.PHONY: all deps configure build play test sanitize soak fuzz bench web web-deps serve web-test clean format format-check

all: build

deps:
	bash scripts/deps.sh

configure:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: deps build
	./$(BUILD)/orbitpairs

test: deps build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer, in a build of their own.
# Tests that open an EGL display run without leak checking: Mesa leaks inside libraries it
# unloads again, which LeakSanitizer can neither name nor suppress.
GL_TESTS := Gles3Renderer|WindowRun
# Tests that run none of the compiled code (the layer check over the sources, the web site's
# scripts under Node) are not run again there.
SOURCE_CHECKS := LayerCheck|WebSite
sanitize: deps
	cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=Debug -DORBIT_BENCH=OFF -DORBIT_WERROR=ON $(UNITY_FLAG) $(LAUNCHER) \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	ctest --test-dir $(BUILD)-sanitize --output-on-failure -j $(JOBS) -E '$(GL_TESTS)|$(SOURCE_CHECKS)'
	ASAN_OPTIONS=detect_leaks=0 ctest --test-dir $(BUILD)-sanitize --output-on-failure -j $(JOBS) -R '$(GL_TESTS)'

# Every level of both themes in both modes, autoplayed in a build with AddressSanitizer,
# UndefinedBehaviorSanitizer and leak checking, JOBS at a time; fails on any finding or any
# level that does not clear. First the kill check (scripts/kill_check.sh, with strace): the
# game killed at each system call of a save of the preferences and of a layout must leave a
# whole file, and a full disk must cost no file. Then the camera's framing of every level at
# every screen shape.
soak: deps build
	ORBIT_SOAK_DEPS=1 bash scripts/deps.sh
	JOBS=$(JOBS) SOAK_BUILD=$(BUILD)-soak bash scripts/soak.sh
	JOBS=$(JOBS) bash scripts/framing_sweep.sh $(BUILD)

# Each libFuzzer target for FUZZ_TIME seconds, JOBS at a time, built with clang in a build of
# its own (scripts/fuzz_run.sh: new inputs go to $(FUZZ_BUILD)/corpus, each target's log to
# $(FUZZ_BUILD)/logs).
FUZZ_BUILD ?= build-fuzz
FUZZ_TIME ?= 20
FUZZ_TARGETS := progress layout prefs command_line

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBIT_FUZZ=ON \
	  -DORBIT_TESTS=OFF -DORBIT_BENCH=OFF $(UNITY_FLAG)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addsuffix _fuzz,$(FUZZ_TARGETS))
	JOBS=$(JOBS) bash scripts/fuzz_run.sh $(FUZZ_BUILD) $(FUZZ_TIME) $(FUZZ_TARGETS)

# Every benchmark, then the table of figures by board size and its plot in bench/results/.
# Debian's python3, which has Debian's matplotlib.
bench: deps build
	./$(BUILD)/orbitpairs_bench --benchmark_out=$(CURDIR)/$(BUILD)/bench.json --benchmark_out_format=json
	/usr/bin/python3 bench/scale_table.py $(BUILD)/bench.json bench/results

# The game for a browser, with Debian's emscripten, into $(WEB_BUILD)/ (the game under hashed
# names, the page, its manifest, service worker and icons, .br and .gz copies; site.json lists
# them). The Chinese pictures are drawn by a native build of tools/zhpics first. `make serve`
# serves the page; `make web-test` drives it in headless Chromium at a phone's size.
WEB_BUILD ?= build-web
WEB_HOST_BUILD ?= build-web-host
WEB_TYPE ?= MinSizeRel
HOST ?= 127.0.0.1
PORT ?= 8080
# Debian's emscripten runs its JavaScript optimiser with node, which needs Debian's node modules.
web: export NODE_PATH := /usr/share/nodejs

web-deps:
	ORBIT_WEB_DEPS=1 bash scripts/deps.sh

web: web-deps
	cmake -S . -B $(WEB_HOST_BUILD) -DCMAKE_BUILD_TYPE=Release -DORBIT_TESTS=OFF -DORBIT_BENCH=OFF >/dev/null
	cmake --build $(WEB_HOST_BUILD) -j $(JOBS) --target zhpics
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=$(WEB_TYPE) -DORBIT_WERROR=$(if $(filter 1,$(WERROR)),ON,OFF) \
	  $(UNITY_FLAG) -DORBIT_ZHPICS_TOOL=$(CURDIR)/$(WEB_HOST_BUILD)/zhpics
	cmake --build $(WEB_BUILD) -j $(JOBS)

# The build folder as a static host should serve it: the .br/.gz copies, hashed files immutable,
# the page and its worker revalidated (scripts/serve_web.mjs).
serve:
	@test -f $(WEB_BUILD)/site.json || { echo "serve: run 'make web' first"; exit 1; }
	@if [ "$(HOST)" = 0.0.0.0 ]; then \
	  echo "from a phone on the same network: http://<this machine's address>:$(PORT)/ (see 'hostname -I')"; \
	else \
	  echo "to reach it from a phone on the same network: make serve HOST=0.0.0.0"; \
	fi
	node scripts/serve_web.mjs $(WEB_BUILD) --host $(HOST) --port $(PORT)

web-test:
	@test -f $(WEB_BUILD)/site.json || { echo "web-test: run 'make web' first"; exit 1; }
	ORBIT_WEB_DEPS=1 bash scripts/deps.sh
	cmake -S . -B $(BUILD) -DORBIT_WEB_BUILD=$(CURDIR)/$(WEB_BUILD) >/dev/null
	ctest --test-dir $(BUILD) --output-on-failure -R '^Web'

format:
	bash scripts/check_format.sh --fix

format-check:
	bash scripts/check_format.sh

clean:
	rm -rf $(BUILD) $(WEB_BUILD) $(WEB_HOST_BUILD)
