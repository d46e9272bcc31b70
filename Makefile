# Entry points: `make run` and `make test`. Each installs what is missing (Debian/Ubuntu),
# configures a Release build in build/ and builds before it runs.
BUILD ?= build
SAN_BUILD ?= build-sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test build deps sanitize-test clean

deps:
	@scripts/ensure-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/primecalc

# Every test (unit and end-to-end) on the Release build, then again on a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails the test.
test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure
	@$(MAKE) --no-print-directory sanitize-test

sanitize-test: deps
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRIMECALC_SANITIZE=ON >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	ctest --test-dir $(SAN_BUILD) -j $(JOBS) --output-on-failure

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
