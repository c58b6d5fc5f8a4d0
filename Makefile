# Front door: `make run` starts the calculator, `make test` runs every test headless.
BUILD       ?= build
BUILD_ASAN  ?= build-asan
BUILD_FUZZ  ?= build-fuzz
BUILD_REL   ?= build-release
JOBS        ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX      ?= /usr/local

.PHONY: all deps configure build test lint test-sanitize release fuzz run run-viewer demo screenshot screenshots screenshot-viewer bench install package clean

all: build

deps:
	@./scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DVOR_WERROR=ON $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Formatting (.clang-format) and naming (.clang-tidy) of every C++ file; needs the build's
# compile commands and Qt's generated sources.
lint: build
	JOBS=$(JOBS) ./scripts/lint $(BUILD)

$(BUILD_ASAN)/build.ninja: | deps
	cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVOR_SANITIZE=ON -DVOR_WERROR=ON $(CMAKE_FLAGS)

test-sanitize: deps $(BUILD_ASAN)/build.ninja
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && ctest --output-on-failure -j $(JOBS)

# The flags Debian builds packages with, every hardening feature on: stack protector,
# fortified libc calls (-D_FORTIFY_SOURCE=2, which needs the optimiser), read-only
# relocations bound at start (-z relro -z now). Read when a recipe runs, after deps.
DEB_BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
HARDENED_FLAGS = -DCMAKE_CXX_FLAGS="$(shell $(DEB_BUILDFLAGS) CPPFLAGS) $(shell $(DEB_BUILDFLAGS) CXXFLAGS)" \
                 -DCMAKE_EXE_LINKER_FLAGS="$(shell $(DEB_BUILDFLAGS) LDFLAGS)"

# The optimised build a packager makes (GCC at -O3 over Debian's hardened flags),
# warnings as errors: built, not tested.
release: deps
	cmake -S . -B $(BUILD_REL) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOR_WERROR=ON $(HARDENED_FLAGS) $(CMAKE_FLAGS)
	cmake --build $(BUILD_REL) -j $(JOBS)

# libFuzzer targets (clang, ASan+UBSan) for about a minute in all; FUZZ_BUDGET=<seconds> changes that.
fuzz: deps
	BUILD_FUZZ=$(BUILD_FUZZ) JOBS=$(JOBS) ./fuzz/run-fuzzers

# Measures, never asserts. The window bench installs its own packages (Xvfb, glogg, the
# X headers) through scripts/install-bench-deps on first use; `make test` needs none of them.
bench: build
	bench/run-bench $(BUILD)
	bench/startup-bench $(BUILD)
	bench/window-bench $(BUILD)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display (DISPLAY and WAYLAND_DISPLAY are unset); VORkulator needs a desktop session."; exit 1; fi
	@if [ ! -x $(BUILD)/apps/VORkulator ]; then echo "make run: VORkulator is not built yet."; exit 1; fi
	$(BUILD)/apps/VORkulator

# `make run-viewer TASK=path/to/task.vor` shows that task's report; without TASK
# the viewer starts empty. `make demo` shows the sample report in resources/.
run-viewer: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run-viewer: no display (DISPLAY and WAYLAND_DISPLAY are unset); RaportVOR needs a desktop session."; exit 1; fi
	@if [ ! -x $(BUILD)/apps/RaportVOR ]; then echo "make run-viewer: RaportVOR is not built yet."; exit 1; fi
	$(BUILD)/apps/RaportVOR $(if $(TASK),"$(TASK)")

demo:
	@$(MAKE) --no-print-directory run-viewer TASK=resources/most.vor

# RaportVOR alone on a virtual display, on the sample report; writes docs/raportvor.png.
screenshot-viewer: build
	./scripts/screenshot-viewer $(BUILD)/apps/RaportVOR docs/raportvor.png

# VORkulator on a virtual display, driven by real keys and clicks; writes docs/vorkulator.png.
# Then RaportVOR on the sample report; writes docs/raportvor.png.
screenshot: build
	./scripts/screenshot $(BUILD)/apps/VORkulator docs/vorkulator.png
	./scripts/screenshot-viewer $(BUILD)/apps/RaportVOR docs/raportvor.png

# Both windows, as the README shows them.
screenshots: screenshot

# `make install PREFIX=/usr DESTDIR=/tmp/stage`: the programs, their icons, desktop
# entries and the report MIME type under PREFIX (inside DESTDIR when given).
# A live install (no DESTDIR) also refreshes the desktop's MIME and handler caches;
# the .deb leaves that to the triggers of shared-mime-info and desktop-file-utils.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@if [ -z "$(DESTDIR)" ]; then \
	  ! command -v update-mime-database >/dev/null || update-mime-database "$(PREFIX)/share/mime"; \
	  ! command -v update-desktop-database >/dev/null || update-desktop-database "$(PREFIX)/share/applications"; \
	fi

# The .deb in $(BUILD_REL)/ from the release build, then its metadata, files, documents
# and hardening checked, lintian included (nothing is installed).
package: release
	rm -f $(BUILD_REL)/vorsuite_*.deb
	cd $(BUILD_REL) && cpack -G DEB
	tests/packaging/check-deb-package --hardened $(BUILD_REL)/vorsuite_*.deb

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ) $(BUILD_REL)
