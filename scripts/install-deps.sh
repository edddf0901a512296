#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test, but only those that
# are missing. Quiet and quick when everything is already there.
#   scripts/install-deps.sh          build, run and test dependencies
#   scripts/install-deps.sh --bench    also the tools the benchmarks compare against
#   scripts/install-deps.sh --package  also what making and checking the Debian package needs
#                                      (scripts/package)
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev libqt6svg6 qt6-svg-dev qt6-translations-l10n
  libcurl4-openssl-dev libtidy-dev
  python3 python3-pyftpdlib python3-openssl
  poppler-utils clang-format-19
  xvfb xauth
  desktop-file-utils appstream
  groff-base man-db
  dpkg-dev file
  fonts-dejavu-core
)
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(unrtf pandoc clang libclang-rt-14-dev)
fi
if [[ "${1:-}" == "--package" ]]; then
  packages+=(lintian)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null; then sudo_cmd=(sudo); else
    echo "Need root (or sudo) to install: ${missing[*]}" >&2; exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
