# Wrapper around CMake. `make play` builds and starts the game; `make test` builds and runs the tests.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WERROR ?= 0
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBIT_WERROR=$(if $(filter 1,$(WERROR)),ON,OFF)

.PHONY: all deps configure build play test sanitize bench web clean format format-check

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
sanitize: deps
	cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=Debug -DORBIT_BENCH=OFF -DORBIT_WERROR=ON \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	ctest --test-dir $(BUILD)-sanitize --output-on-failure -j $(JOBS)

bench: deps build
	./$(BUILD)/orbitpairs_bench

web:
	@echo "web build: not yet built"

format:
	bash scripts/check_format.sh --fix

format-check:
	bash scripts/check_format.sh

clean:
	rm -rf $(BUILD)
