#!/usr/bin/env bash
# The game for a browser: WebAssembly, built with Debian's emscripten.
#   scripts/web.sh              install what it needs, build the libraries once (cached in
#                               build-web/deps/), then the game in build-web/
#   scripts/web.sh --serve      the same, then serve build-web/ on 127.0.0.1 (BARRICADE_WEB_PORT, default 8080)
#   scripts/web.sh --test       the same, then the browser test (tests/web/run.sh)
#   scripts/web.sh --deps-only  only install the Debian packages
#   scripts/web.sh --libs-only  only the packages and the libraries
# Emscripten's own ports download at build time, which this build never relies on: SDL2,
# SDL2_ttf, SDL2_mixer, OpenSSL's libcrypto, zlib, FreeType, pugixml and nlohmann-json are built
# from Debian's source packages, the versions below, fetched through a private apt configuration (the system's own
# source list and package lists stay untouched). BARRICADE_JOBS sets the parallel jobs (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

serve=0
test_after=0
deps_only=0
libs_only=0
for arg in "$@"; do
  case "$arg" in
    --serve) serve=1 ;;
    --test) test_after=1 ;;
    --deps-only) deps_only=1 ;;
    --libs-only) libs_only=1 ;;
    *) echo "web: unknown option '$arg'" >&2; exit 2 ;;
  esac
done
jobs="${BARRICADE_JOBS:-4}"

# --- Debian packages -------------------------------------------------------------------------
# The native packages (CMake, Ninja, pkg-config, the fonts the page ships) and the browser
# build's own: emscripten, chromium for the test, dpkg-dev for apt-get source.
scripts/setup.sh --deps-only --web
if [ "$deps_only" = 1 ]; then exit 0; fi

# Emscripten's tools are node scripts that need Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# --- The libraries, from Debian's sources ----------------------------------------------------
# Source package and version; a version the archive no longer serves falls back to the newest
# one it has (said loudly), and the cache keys on the version actually built.
sources=(
  "zlib=1:1.2.13.dfsg-1"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libsdl2-mixer=2.6.2+dfsg-2"
  "openssl=3.0.17-1~deb12u2"
  "pugixml=1.13-0.2"
  "nlohmann-json3=3.11.2-2"
)
deps="$root/build-web/deps"
prefix="$deps/prefix"
mkdir -p "$deps/src" "$deps/stamps" "$prefix/lib" "$prefix/include"

apt_opts=()
apt_private() {
  # The system's own archives, as source entries, in a list apt reads only for this build.
  local dir="$deps/apt"
  mkdir -p "$dir/sources.list.d" "$dir/lists/partial"
  : >"$dir/sources.list"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$dir/sources.list.d/$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -nE 's/^deb[[:space:]]+/deb-src /p' /etc/apt/sources.list >"$dir/sources.list"
  fi
  apt_opts=(-o "Dir::Etc::SourceList=$dir/sources.list" -o "Dir::Etc::SourceParts=$dir/sources.list.d"
    -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache")
  mkdir -p "$dir/cache/archives/partial"
  if [ ! -f "$dir/updated" ]; then
    apt-get "${apt_opts[@]}" update -q
    touch "$dir/updated"
  fi
}

# Fetches and unpacks one source package; prints the folder it is in.
fetch_source() {
  local name="$1" version="$2"
  local dest="$deps/src/$name"
  if [ -f "$dest/.version" ] && [ "$(cat "$dest/.version")" = "$version" ]; then
    echo "$dest"
    return
  fi
  [ ${#apt_opts[@]} -gt 0 ] || apt_private >&2
  local work="$deps/src/.fetch-$name"
  rm -rf "$work" "$dest"
  mkdir -p "$work"
  if ! (cd "$work" && apt-get "${apt_opts[@]}" source -q "$name=$version") >&2; then
    local newest
    newest="$(apt-cache "${apt_opts[@]}" showsrc "$name" | sed -n 's/^Version: //p' | sort -V | tail -1)"
    echo "web: WARNING: $name $version is gone from the archive; building $newest instead" >&2
    rm -rf "$work" && mkdir -p "$work"
    (cd "$work" && apt-get "${apt_opts[@]}" source -q "$name=$newest") >&2
    version="$newest"
  fi
  local unpacked
  unpacked="$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -1)"
  mv "$unpacked" "$dest"
  rm -rf "$work"
  echo "$version" >"$dest/.version"
  echo "$dest"
}

# Every library: optimised, and C++ with exceptions (the game catches them; emscripten turns them off by default).
export CFLAGS="-O2"
export CXXFLAGS="-O2 -fexceptions"
em_cmake() {
  emcmake cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@"
}

build_zlib() {
  local src="$1"
  (cd "$src" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" libz.a &&
    emmake make install)
}
build_freetype() {
  local src="$1" b="$deps/build/freetype"
  rm -rf "$b"
  em_cmake -S "$src" -B "$b" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON  # the zlib built above, not a copy of its own
  cmake --build "$b" -j "$jobs" && cmake --install "$b"
}
build_libsdl2() {
  local src="$1" b="$deps/build/sdl2"
  rm -rf "$b"
  em_cmake -S "$src" -B "$b" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF
  cmake --build "$b" -j "$jobs" && cmake --install "$b"
}
build_libsdl2-ttf() {
  local src="$1" b="$deps/build/sdl2-ttf"
  rm -rf "$b"
  em_cmake -S "$src" -B "$b" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_INSTALL=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
  cmake --build "$b" -j "$jobs" && cmake --install "$b"
}
build_libsdl2-mixer() {
  # The game hands SDL_mixer finished samples only: no decoders at all.
  local src="$1" b="$deps/build/sdl2-mixer"
  rm -rf "$b"
  em_cmake -S "$src" -B "$b" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_INSTALL=ON \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  cmake --build "$b" -j "$jobs" && cmake --install "$b"
}
build_openssl() {
  # libcrypto only, in plain C: no assembler, threads, sockets, engines or loadable modules.
  local src="$1"
  # Configured with the compiler named directly: under emconfigure its cross prefix doubles ("ememcc").
  (cd "$src" && CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-threads no-shared no-dso \
    no-engine no-afalgeng no-async no-sock no-secure-memory no-tests no-ui-console --prefix="$prefix" \
    --libdir=lib && make -j"$jobs" build_generated && make -j"$jobs" libcrypto.a && rm -rf "$prefix/include/openssl" &&
    cp -r include/openssl "$prefix/include/" && cp libcrypto.a "$prefix/lib/")
}

build_pugixml() {
  local src="$1" b="$deps/build/pugixml"
  rm -rf "$b"
  em_cmake -S "$src" -B "$b" -DPUGIXML_BUILD_TESTS=OFF
  cmake --build "$b" -j "$jobs" && cmake --install "$b"
}
build_nlohmann-json3() {
  # Headers and the package files CMake finds them by.
  local src="$1" b="$deps/build/nlohmann-json3"
  rm -rf "$b"
  em_cmake -S "$src" -B "$b" -DJSON_BuildTests=OFF -DJSON_Install=ON
  cmake --install "$b"
}

for entry in "${sources[@]}"; do
  name="${entry%%=*}"
  version="${entry#*=}"
  src="$(fetch_source "$name" "$version")"
  built="$(cat "$src/.version")"
  stamp="$deps/stamps/$name-${built//[:~+]/_}"
  if [ ! -f "$stamp" ]; then
    echo "web: building $name $built for WebAssembly"
    log="$deps/build-$name.log"
    mkdir -p "$deps/build"
    if ! "build_$name" "$src" >"$log" 2>&1; then
      tail -40 "$log" >&2
      echo "web: building $name failed; the whole log is $log" >&2
      exit 1
    fi
    touch "$stamp"
  fi
done
echo "web: libraries ready in $prefix"
if [ "$libs_only" = 1 ]; then exit 0; fi

# --- The game ---------------------------------------------------------------------------------
# The page ships the atlas drawn by the native artbake (built here in build/, as scripts/setup.sh
# configures it), so it does not draw its art at each start; BARRICADE_WEB_ARTBAKE=none leaves it
# out. BARRICADE_WEB_SEED=DIR ships files a new player's data folder starts with (laid out as
# that folder, e.g. cache/sounds/music_menu.pcm made by a native run).
out="$root/build-web"
artbake="${BARRICADE_WEB_ARTBAKE:-}"
if [ -z "$artbake" ]; then
  if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BARRICADE_BUILD_TYPE:-Release}"
  fi
  cmake --build build --target artbake -j "$jobs"
  artbake="$root/build/tools/artbake"
elif [ "$artbake" = none ]; then
  artbake=""
fi
cmake_args=(-DCMAKE_BUILD_TYPE=Release -DBARRICADE_WEB_DEPS="$prefix"
  -DBARRICADE_ARTBAKE="$artbake" -DBARRICADE_WEB_SEED="${BARRICADE_WEB_SEED:-}")
emcmake cmake -S . -B "$out" -G Ninja "${cmake_args[@]}" >"$out/configure.log" 2>&1 ||
  { cat "$out/configure.log" >&2; exit 1; }
cmake --build "$out" -j "$jobs"

sizes() {
  local f
  for f in barricade.wasm barricade.js barricade.data; do
    printf '  %-16s %9d bytes, %9d gzipped\n' "$f" "$(stat -c %s "$out/$f")" "$(gzip -9c "$out/$f" | wc -c)"
  done
}
echo "web: the page is $out/index.html"
sizes
port="${BARRICADE_WEB_PORT:-8080}"
if [ "$test_after" = 1 ]; then exec tests/web/run.sh; fi
if [ "$serve" = 1 ]; then
  echo "web: serving on http://127.0.0.1:$port/ (Ctrl+C stops it); e.g. http://127.0.0.1:$port/?level=3"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
fi
echo "web: scripts/web.sh --serve serves it on http://127.0.0.1:$port/"
