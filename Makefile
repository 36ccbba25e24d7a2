# make run [FOLDER=/some/pictures]  installs what is missing, builds a release build and starts the viewer
# make test                         installs what is missing, builds with sanitizers and runs every test
# make bench                        builds a release build and runs the benchmarks under bench/
# make install [PREFIX=/usr/local] [DESTDIR=]  builds a release build and installs it
# make package                      builds a release build and its Debian package in build/release
# make fuzz [FUZZ_SECONDS=180]       builds the fuzz targets with clang and runs each for that long

PACKAGES := build-essential cmake ninja-build pkg-config qt6-base-dev qt6-qpa-plugins libgtest-dev \
            libxcb1-dev qt6-translations-l10n fonts-ipafont-gothic xvfb xauth xdotool x11-utils openbox attr \
            libjpeg-turbo-progs libjpeg62-turbo-dev clang-format desktop-file-utils appstream lintian dpkg-dev imagemagick \
            clang libclang-rt-14-dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS ?= $(shell nproc)
SAMPLE := build/sample
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 180

.PHONY: run test bench install package deps release debug sample clean fuzz

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

release: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMORA_TESTS=OFF
	cmake --build build/release -j $(JOBS)

debug: deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMORA_SANITIZE=ON -DLUMORA_TESTS=ON
	cmake --build build/test -j $(JOBS)

sample: release
	@[ -d $(SAMPLE) ] || build/release/tools/lumora_sample $(SAMPLE)

ifeq ($(strip $(FOLDER)),)
run: sample
	build/release/lumora "$(CURDIR)/$(SAMPLE)"
else
run: release
	build/release/lumora "$(FOLDER)"
endif

test: debug
	cd build/test && ctest --output-on-failure -j $(JOBS)

# Two targets at a time, each for FUZZ_SECONDS; what they find is kept in build/fuzz/artifacts.
fuzz: deps
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DLUMORA_FUZZ=ON -DLUMORA_TESTS=OFF -DLUMORA_BENCH=OFF
	cmake --build build/fuzz --target fuzz_targets -j $(JOBS)
	tests/fuzz/run_fuzzers.sh build/fuzz $(FUZZ_SECONDS) 2

bench: release
	bench/run_all.sh build/release

# Into the system (through sudo when you are not root), or into DESTDIR when it is given.
install: release
	$(if $(DESTDIR),,$(SUDO)) env DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

package: release
	cd build/release && cpack

clean:
	rm -rf build
