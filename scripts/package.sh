#!/usr/bin/env bash
# Builds the Debian package build-package/barricade_<version>_<arch>.deb with
# Debian's hardening flags, its dependencies read from the program's links
# (dpkg-shlibdeps), and checks it: lintian (any error fails the script), then
# the game unpacked from it into a temporary folder runs a headless battle.
#   scripts/package.sh                      package and check
#   BARRICADE_JOBS=N scripts/package.sh     build with N jobs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --deps-only --packaging
dir=build-package
jobs="${BARRICADE_JOBS:-$(nproc)}"

if [ ! -f "$dir/build.ninja" ]; then
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBARRICADE_TESTS=OFF -DBARRICADE_BENCH=OFF
fi
cmake --build "$dir" -j "$jobs"
rm -f "$dir"/barricade_*.deb
(cd "$dir" && cpack -G DEB)
deb="$(ls "$dir"/barricade_*.deb)"

echo "package: $deb"
dpkg-deb --field "$deb" Package Version Architecture Installed-Size Depends
lintian --fail-on error "$deb"
echo "package: lintian found no errors"

# The package's own tree, unpacked anywhere, plays: nothing from this checkout helps it.
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked/root"
game="$unpacked/root/usr/games/barricade"
env -u BARRICADE_ASSETS "$game" --version
env -u BARRICADE_ASSETS "$game" --quiet --headless --scene Gameplay --level 1 --frames 600 --data-dir "$unpacked/data"
grep -F "assets in $unpacked/root/usr/share/barricade," "$unpacked/data/barricade.log" >/dev/null
env -u BARRICADE_ASSETS "$game" save show --quiet --data-dir "$unpacked/data" | grep -F "<iGem>" >/dev/null
echo "package: the unpacked game ran a headless battle from its own assets"
