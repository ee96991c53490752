#!/usr/bin/env bash
# Builds SDL2, SDL2_ttf, SDL2_image, SDL2_mixer and FreeType for the browser from Debian's source
# packages into PREFIX (static libraries, headers, CMake files). Each library is built once: a
# stamp beside the prefix names its version and options, and a later run with the same ones
# skips it. Usage: build-web-deps.sh CACHE_DIR [JOBS]
set -euo pipefail
cache=$(realpath -m "$1")
jobs=${2:-$(nproc)}
prefix="$cache/prefix"
sources="$cache/sources"
work="$cache/build"
mkdir -p "$prefix/include" "$sources" "$work"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The header-only JSON library comes from the system; the system's include folder itself cannot
# be searched (its C library headers are not the browser's).
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"

common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "-DCMAKE_INSTALL_PREFIX=$prefix"
        "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix" "-DSDL2_DIR=$prefix/lib/cmake/SDL2"
        -DCMAKE_POLICY_DEFAULT_CMP0077=NEW)

# build NAME SOURCE_PACKAGE CMAKE_OPTIONS...
build() {
  local name=$1 package=$2
  shift 2
  local version
  version=$(apt-cache showsrc "$package" | awk '/^Version:/ { print $2; exit }')
  if [ -z "$version" ]; then
    echo "build-web-deps: apt finds no source package $package (scripts/install-web-deps.sh adds the deb-src entry)" >&2
    exit 1
  fi
  local stamp
  stamp="$prefix/.$name-$(printf '%s\n' "$version" "$@" | sha1sum | cut -c1-16)"
  [ -f "$stamp" ] && return 0
  echo "build-web-deps: $name from $package $version"
  local unpacked="$sources/$package-$version"
  if [ ! -d "$unpacked" ]; then
    (cd "$sources" && apt-get source --download-only "$package=$version" >/dev/null 2>"$sources/$package.log") || {
      cat "$sources/$package.log" >&2
      exit 1
    }
    rm -rf "$unpacked.tmp"
    dpkg-source --no-check -x "$sources/${package}_${version#*:}.dsc" "$unpacked.tmp" >/dev/null
    mv "$unpacked.tmp" "$unpacked"
  fi
  rm -rf "${work:?}/$name"
  emcmake cmake -S "$unpacked" -B "$work/$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1 || {
    tail -n 40 "$work/$name.log" >&2
    exit 1
  }
  { cmake --build "$work/$name" -j "$jobs" && cmake --install "$work/$name"; } >>"$work/$name.log" 2>&1 || {
    tail -n 40 "$work/$name.log" >&2
    exit 1
  }
  rm -rf "${work:?}/$name"
  touch "$stamp"
}

build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2-ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# The game's images are PNG and SVG; its sounds and music are WAV, which SDL2_mixer reads itself.
build sdl2-image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build sdl2-mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_WAVE=ON
