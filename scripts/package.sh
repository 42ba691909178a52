#!/usr/bin/env bash
# Makes the Debian package corvane_<version>_<arch>.deb with CPack, in a build folder of its
# own (build-package, or CORVANE_PACKAGE_BUILD_DIR) compiled with Debian's flags
# (dpkg-buildflags, every hardening option); only the game and its generated files are
# built. Its dependencies come from dpkg-shlibdeps. Install the result with
#   sudo apt-get install ./build-package/corvane_*.deb
# When lintian is installed, the package is checked with it at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh dpkg-dev file
build_dir=${CORVANE_PACKAGE_BUILD_DIR:-build-package}

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
# CPack installs what was built: "make install" must not build every test program first.
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$build_dir" -j"$(nproc)" --target corvane assetgen_data assetgen_icons
rm -f "$build_dir"/corvane_*.deb
(cd "$build_dir" && cpack -G DEB)

package=$(ls "$build_dir"/corvane_*.deb)
if command -v lintian > /dev/null; then
  lintian --fail-on error,warning "$package"
fi
echo "The package: $package"
