#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the project needs.
# Fast when everything is already there: apt is only touched for what is missing.
set -euo pipefail

PACKAGES=(
  # build
  g++ cmake ninja-build make pkg-config
  # core libraries
  nlohmann-json3-dev zlib1g-dev libzip-dev libpugixml-dev libgumbo-dev libicu-dev
  libcurl4-openssl-dev libpoppler-cpp-dev
  # external programs the PDF road runs
  poppler-utils tesseract-ocr tesseract-ocr-jpn tesseract-ocr-eng
  # tests
  libgtest-dev libgmock-dev googletest
  # python module and its tests
  python3-dev python3-pytest
  # test servers and fixtures
  util-linux iproute2 ca-certificates
)
# `--fuzz`: also what the libFuzzer build needs (clang and its sanitizer runtimes).
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
