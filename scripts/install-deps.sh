#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need, when any is missing.
# Extra arguments name more packages (scripts/package.sh adds what packaging needs).
set -euo pipefail
packages=(
  g++ cmake make pkg-config
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libegl-dev xvfb xauth
  libopenal-dev libtinygltf-dev nlohmann-json3-dev libstb-dev libimgui-dev
  fonts-ipafont-gothic fonts-dejavu-core
  libgtest-dev libgmock-dev googletest glslang-tools
  # the install tests: validators of the desktop entry and AppStream file, and groff for
  # the manual page
  desktop-file-utils appstream groff-base
  "$@"
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
