# Wrapper around CMake. `make play` builds and starts the game; `make test` builds and runs the tests.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WERROR ?= 0
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBIT_WERROR=$(if $(filter 1,$(WERROR)),ON,OFF)

.PHONY: all deps configure build play test bench web clean format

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

bench: deps build
	./$(BUILD)/orbitpairs_bench

web:
	@echo "web build: not yet built"

format:
	clang-format -i $$(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'bench/*.cpp')

clean:
	rm -rf $(BUILD)
