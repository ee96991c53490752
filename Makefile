# Every target first makes sure the Debian packages are there, then configures and builds.
JOBS ?= $(shell nproc)
BUILD ?= build
CHECK_BUILD ?= build-check
BENCH_BUILD ?= build-bench
WEB_BUILD ?= build-web
PACKAGE_BUILD ?= build-package

.PHONY: deps configure build run test check bench clean format format-check layers hooks web web-test package \
	package-test

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/herodefence $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The C++ sources in the committed layout (.clang-format); `format` rewrites them in place.
SOURCES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null)

format: deps
	@clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run --Werror $(SOURCES) || { echo "format-check: run 'make format'" >&2; exit 1; }

# Includes go down the layers of CONTRIBUTING.md only; the script lists the exceptions and why.
layers: deps
	@python3 scripts/check-layers.py

# The format check before every commit of this clone.
hooks:
	@install -m 755 scripts/pre-commit "$$(git rev-parse --git-path hooks)/pre-commit"
	@echo "hooks: the format check now runs before each commit"

check: deps format-check layers
	@cmake -S . -B $(CHECK_BUILD) -DCMAKE_BUILD_TYPE=Debug -DHERODEFENCE_SANITIZE=ON -DHERODEFENCE_WERROR=ON \
		-DHERODEFENCE_BENCH=OFF >/dev/null
	@cmake --build $(CHECK_BUILD) -j $(JOBS)
	cd $(CHECK_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Benchmarks run pinned to one core (the last one this process may use) when taskset is there:
# a benchmark hopping between cores measures the hops.
bench: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@pin=""; cpu=$$(taskset -cp $$$$ 2>/dev/null | sed 's/.*: //; s/.*[,-]//'); \
	if [ -n "$$cpu" ] && taskset -c "$$cpu" true 2>/dev/null; then pin="taskset -c $$cpu"; fi; \
	for b in $(BENCH_BUILD)/bench_*; do echo "== $$b $$pin"; $$pin $$b --benchmark_counters_tabular=true || exit 1; done

# The browser version in $(WEB_BUILD)/dist: Debian's Emscripten, and SDL2 and its companions built
# from Debian's source packages once into $(WEB_BUILD)/deps (kept across runs and `make clean`).
web:
	@bash scripts/install-web-deps.sh
	@bash scripts/build-web-deps.sh $(WEB_BUILD)/deps $(JOBS)
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD)/game -DCMAKE_BUILD_TYPE=Release \
		-DHERODEFENCE_WEB_PREFIX=$(abspath $(WEB_BUILD)/deps/prefix) -DHERODEFENCE_WEB_DIST=$(abspath $(WEB_BUILD)/dist) >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD)/game -j $(JOBS)

# Serves $(WEB_BUILD)/dist on 127.0.0.1 and plays it in headless Chromium.
web-test: web
	python3 tests/web/web_test.py $(WEB_BUILD)/dist --out $(WEB_BUILD)/test

# The Debian package, from a release build with Debian's hardening flags: the program finds its
# content only where the package installs it. The .deb lands in $(PACKAGE_BUILD)/.
package: deps
	@DEB_BUILD_MAINT_OPTIONS=hardening=+all; export DEB_BUILD_MAINT_OPTIONS; \
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DHERODEFENCE_TESTS=OFF -DHERODEFENCE_BENCH=OFF \
		-DHERODEFENCE_SOURCE_TREE_ASSETS=OFF \
		-DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	@rm -f $(PACKAGE_BUILD)/herodefence_*.deb
	@cd $(PACKAGE_BUILD) && cpack >/dev/null
	@ls $(PACKAGE_BUILD)/herodefence_*.deb

# Builds the package, then checks it unpacked in a temporary folder; installs nothing.
package-test: package
	@bash scripts/package-test.sh $(PACKAGE_BUILD)/herodefence_*.deb

clean:
	rm -rf $(BUILD) $(CHECK_BUILD) $(BENCH_BUILD) $(PACKAGE_BUILD) $(WEB_BUILD)/game $(WEB_BUILD)/dist $(WEB_BUILD)/test
