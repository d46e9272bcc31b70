#!/usr/bin/env bash
# The Debian package, built by CPack from this build into a scratch folder: it holds the
# two programs (and the factoring program they run, where built) and their pages under
# /usr, and its Depends names the package of every shared library that the programs link
# (libc6, ...), as dpkg-shlibdeps found, and the package of the library they open at run
# time.
# Exit status 77 (skipped) where dpkg-deb is missing.
#   debian_package_test.sh <build folder> <soname of the library opened at run time>
set -euo pipefail
build=$1
opened_soname=$2

for tool in dpkg-deb dpkg-shlibdeps dpkg-query; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool not found: not a Debian system, the package is not checked"
    exit 77
  fi
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  exit 1
fi
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one .deb in $out" >&2; exit 1; }
deb=${debs[0]}

# PARI's factoring program, where the build makes it (the libraries' archives are there).
pari_program=""
[ -x "$build/primecalc-pari-factor" ] && pari_program="./usr/libexec/primecalc/primecalc-pari-factor
"
expected="./usr/bin/primecalc
./usr/bin/primecalc-literal
${pari_program}./usr/share/bash-completion/completions/primecalc
./usr/share/doc/primecalc/copyright
./usr/share/man/man1/primecalc-literal.1.gz
./usr/share/man/man1/primecalc.1.gz"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
if [ "$files" != "$expected" ]; then
  printf 'files in the package:\n%s\nexpected:\n%s\n' "$files" "$expected" >&2
  exit 1
fi

info=$(dpkg-deb -I "$deb")
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends"
fail() { echo "$1" >&2; echo "$info" >&2; exit 1; }
[ "$(dpkg-deb -f "$deb" Package)" = primecalc ] || fail "the package is not named primecalc"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong architecture"

# The package names of the Depends line, one a line, alternatives and versions dropped.
depended=$(tr ',|' '\n\n' <<<"$depends" | sed -e 's/(.*)//' -e 's/:any//' | tr -d ' ')
names() { grep -qxE "$1" <<<"$depended"; }
names 'libc6' || fail "Depends does not name libc6"

# Every library that the packaged programs link directly (their NEEDED entries) or open
# comes from a package named in Depends; ldd and ldconfig tell where each one is.
tree="$out/tree"
dpkg-deb -x "$deb" "$tree"
grep -q '^License: GPL-3+$' "$tree/usr/share/doc/primecalc/copyright" || fail "the copyright file does not name GPL-3+"
# awk reads to the end: leaving early would end ldconfig by SIGPIPE, which pipefail and
# set -e turn into a silent exit of this script.
opened_path=$(ldconfig -p | awk -v so="$opened_soname" '$1 == so && path == "" { path = $NF } END { print path }')
for program in primecalc primecalc-literal; do
  binary="$tree/usr/bin/$program"
  sections=$(readelf -S "$binary")
  if grep -qE '\.symtab|\.debug_' <<<"$sections"; then fail "$program is not stripped"; fi
  grep -qaF "$opened_soname" "$binary" || fail "$program does not open $opened_soname"
  locations=$(ldd "$binary"; echo "$opened_soname => $opened_path")
  for soname in $(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p') "$opened_soname"; do
    # "libc.so.6 => /lib/.../libc.so.6 (...)", or the loader's "/lib64/ld-linux-x86-64.so.2 (...)"
    path=$(awk -v so="$soname" '$1 == so && $2 == "=>" { print $3 } $1 ~ ("/" so "$") { print $1 }' <<<"$locations")
    [ -n "$path" ] || fail "$program needs $soname, which ldd does not find"
    owner=""
    for candidate in "$path" "$(readlink -f "$path")" "${path#/usr}" "/usr$path"; do
      owner=$(dpkg-query -S "$candidate" 2>/dev/null | sed -n 1p) && break
    done
    [ -n "$owner" ] || fail "$program needs $soname ($path), which no package owns"
    package=${owner%%:*}
    grep -qxF "$package" <<<"$depended" || fail "$program needs $soname from $package, which Depends does not name"
  done
done
