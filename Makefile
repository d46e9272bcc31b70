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

# primecalc ends with status 1 when it is closed normally; only another status is a failure.
run: build
	@$(BUILD)/primecalc; status=$$?; [ $$status -eq 1 ] || exit $$status

# Every test (unit and end-to-end) on the Release build, then every test but the slow tier
# again on a build with AddressSanitizer and UndefinedBehaviorSanitizer, where any report
# fails the test (the slow tier is prime counting by the same library code in both builds).
# The long tier (prime counts above 10^18, several minutes each) runs with `make test-long`.
test: build
	ctest --test-dir $(BUILD) -j $(JOBS) -LE '^long$$' --output-on-failure
	@$(MAKE) --no-print-directory sanitize-test

# The quick tier: every test but the slow ones (minutes of prime counting), on the Release
# build only. See tests/README.md for the tiers.
.PHONY: test-quick
test-quick: build
	ctest --test-dir $(BUILD) -j $(JOBS) -LE slow --output-on-failure

# The published prime counts above 10^18 against the counting library: about half an hour
# on two cores.
.PHONY: test-long
test-long: build
	ctest --test-dir $(BUILD) -j 1 -L '^long$$' --output-on-failure

sanitize-test: deps
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRIMECALC_SANITIZE=ON >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	ctest --test-dir $(SAN_BUILD) -j $(JOBS) -LE slow --output-on-failure

# Every build folder that these rules and the README's commands create.
clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) build-debug

# Fuzzing with libFuzzer (clang): each target runs FUZZ_SECONDS over its kept corpus in
# tests/fuzz/corpus/<target>, which grows with what the run finds. A crashing input is
# written to build-fuzz/artifacts/; keep it under tests/fuzz/regressions/<target>/.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= token_scan session far_session command_line

.PHONY: fuzz
fuzz:
	@scripts/ensure-deps.sh clang libclang-rt-14-dev
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRIMECALC_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@mkdir -p $(FUZZ_BUILD)/artifacts
	@for target in $(FUZZ_TARGETS); do \
	  mkdir -p tests/fuzz/corpus/$$target; \
	  echo "fuzzing $$target for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_BUILD)/tests/fuzz/$${target}_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=20 -rss_limit_mb=4096 \
	    -artifact_prefix=$(FUZZ_BUILD)/artifacts/ tests/fuzz/corpus/$$target 2>$(FUZZ_BUILD)/$$target.log \
	    || { tail -n 40 $(FUZZ_BUILD)/$$target.log; exit 1; }; \
	  tail -n 1 $(FUZZ_BUILD)/$$target.log; \
	done

# Benchmarks: scripted sessions through the real program next to the public tools that do
# the same job (primecount, primesieve, gp, coreutils' factor; installed here as bench tools
# only, primecalc never runs them) on equal threads, and a few home-made anchors. BENCH_RUNS
# runs each, alternating, medians reported; heavy rows run once. The rows also go to
# build-bench/results.md, headed by the date, the machine and the tools' versions, the table
# of bench/README.md. Not part of `make test`.
BENCH_BUILD ?= build-bench
BENCH_RUNS ?= 3

.PHONY: bench
bench: build
	@scripts/ensure-deps.sh primesieve-bin primecount-bin libprimesieve-dev pari-gp
	@cmake -S bench -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@BENCH_MARKDOWN=$(BENCH_BUILD)/results.md $(BENCH_BUILD)/bench_runner $(BUILD)/primecalc $(BUILD)/primecalc-literal $(BENCH_BUILD) $(BENCH_RUNS)

# Installation through CMake's install rules: PREFIX (default /usr/local) and DESTDIR
# for a staged install, as in `make install DESTDIR=/tmp/stage PREFIX=/usr`. uninstall
# removes the files that the last install listed in $(BUILD)/install_manifest.txt; give
# it the same DESTDIR. deb builds the Debian package into $(BUILD)/package.
PREFIX ?= /usr/local

.PHONY: install uninstall deb
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	@DESTDIR="$(DESTDIR)" cmake -DMANIFEST=$(BUILD)/install_manifest.txt -P cmake/uninstall.cmake

deb: build
	@cd $(BUILD) && cpack
