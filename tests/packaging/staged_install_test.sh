#!/usr/bin/env bash
# A staged install of the build (DESTDIR, prefix /usr): exactly the two programs (and the
# factoring program they run, where built) and their compressed manual pages land where a
# Debian system looks for them, the installed pages are the current sources, both installed
# programs run a scripted session to the expected bytes, and the uninstall script then
# removes every installed file. The installed bash completion completes commands and options.
#   staged_install_test.sh <build folder> <source folder> <e2e_runner> <fragments> <case>
set -euo pipefail
build=$1 source=$2 runner=$3 fragments=$4 session=$5

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

# The component install writes install_manifest_primecalc.txt and leaves the manifest of
# a real install (install_manifest.txt) alone.
DESTDIR="$stage" cmake --install "$build" --prefix /usr --component primecalc >/dev/null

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
actual=$(cd "$stage" && find . ! -type d | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  printf 'installed files:\n%s\nexpected:\n%s\n' "$actual" "$expected" >&2
  exit 1
fi

# The installed completion: the commands after the program's name, a command's options
# before its numbers and none after them.
completions() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _primecalc; printf "%s\n" "${COMPREPLY[@]}"' \
    _ "$stage/usr/share/bash-completion/completions/primecalc" "$@"
}
check_completion() {
  local want=$1; shift
  local got; got=$(completions "$@")
  [ "$got" = "$want" ] || { printf 'completing "%s": got\n%s\nexpected\n%s\n' "$*" "$got" "$want" >&2; exit 1; }
}
check_completion isprime primecalc is
check_completion $'prev\nprimes' primecalc pr
check_completion --twins primecalc count --probable --tw
check_completion $'--exponents\n-e' primecalc factor -
check_completion "" primecalc count 5 --tw
check_completion --prime-range primecalc concat --pr

for program in primecalc primecalc-literal; do
  [ -x "$stage/usr/bin/$program" ] || { echo "$program is not executable" >&2; exit 1; }
  if ! gzip -dc "$stage/usr/share/man/man1/$program.1.gz" | cmp -s - "$source/man/$program.1"; then
    echo "the installed page $program.1.gz is not man/$program.1" >&2
    exit 1
  fi
  "$runner" --fragments "$fragments" "$stage/usr/bin/$program" "$session"
done

DESTDIR="$stage" cmake -DMANIFEST="$build/install_manifest_primecalc.txt" \
  -P "$source/cmake/uninstall.cmake" >/dev/null
left=$(cd "$stage" && find . ! -type d)
if [ -n "$left" ]; then
  printf 'left after the uninstall:\n%s\n' "$left" >&2
  exit 1
fi
