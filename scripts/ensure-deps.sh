#!/usr/bin/env bash
# Installs what building and testing primecalc needs, when it is missing, on Debian or
# Ubuntu: the compiler, cmake, make, NTL (with GMP), the prime counting, prime sieving and
# factoring libraries (libprimecount, libprimesieve, FLINT, PARI), GNU readline and GoogleTest. Extra packages for a
# particular target (the benchmarks' anchors, the fuzzers' compiler) are passed as arguments.
set -euo pipefail

packages=(g++ cmake make libntl-dev libgmp-dev libprimecount-dev libprimesieve-dev libflint-dev libpari-dev libreadline-dev libgtest-dev "$@")
# The manual pages' check (groff) and the Debian package's dependency scan (dpkg-shlibdeps).
packages+=(groff-base dpkg-dev)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "primecalc: installing missing packages: ${missing[*]}"
if ! command -v apt-get >/dev/null 2>&1; then
  echo "primecalc: apt-get not found; please install: ${missing[*]}" >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq || true
"${as_root[@]}" apt-get install -y -qq "${missing[@]}"
