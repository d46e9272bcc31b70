#!/usr/bin/env bash
# The manual pages: each renders without a single groff warning, and every example of its
# EXAMPLES section does what the page shows.
#
# An example, as the page renders it: a line "$ command", then the lines that the command
# prints, up to a blank line or the next "$ " line. The commands of a page run one after
# the other in one scratch folder, with the programs under test first on PATH; output is
# compared line by line with runs of blanks taken as one blank.
#   man_pages_test.sh <folder of primecalc and primecalc-literal> <page>...
set -u
bin_dir=$(cd "$1" && pwd)
shift

if ! command -v groff >/dev/null; then
  echo "groff not found (Debian package groff-base)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

normalise() { sed -e 's/[[:space:]]\+/ /g' -e 's/^ //' -e 's/ $//' | sed '/^$/d'; }

check_example() {
  local page=$1 command=$2 expected=$3 actual
  [ -z "$command" ] && return
  actual=$(cd "$work" && PATH="$bin_dir:$PATH" LC_ALL=C bash -c "$command" 2>&1)
  if [ "$(printf '%s\n' "$actual" | normalise)" != "$(printf '%s' "$expected" | normalise)" ]; then
    echo "$page: the example does not print what the page shows: $command" >&2
    printf 'page shows:\n%s\nprogram printed:\n%s\n' "$expected" "$actual" >&2
    failures=$((failures + 1))
  fi
}

for page in "$@"; do
  name=$(basename "$page")
  warnings=$(groff -man -ww -z "$page" 2>&1)
  if [ $? -ne 0 ] || [ -n "$warnings" ]; then
    echo "$name: groff warns:" >&2
    echo "$warnings" >&2
    failures=$((failures + 1))
  fi

  rendered=$(groff -man -Tascii -P-cbou "$page" 2>/dev/null)
  in_examples=0 command="" expected="" examples=0
  while IFS= read -r line; do
    if [ "$line" = EXAMPLES ]; then in_examples=1; continue; fi
    [ $in_examples -eq 1 ] || continue
    [[ $line =~ ^[^[:space:]] ]] && break  # the next section
    text=${line#"${line%%[![:space:]]*}"}
    if [[ $text == '$ '* ]]; then
      check_example "$name" "$command" "$expected"
      command=${text#'$ '} expected="" examples=$((examples + 1))
    elif [ -z "$text" ]; then
      check_example "$name" "$command" "$expected"
      command="" expected=""
    elif [ -n "$command" ]; then
      expected+="$text"$'\n'
    fi
  done <<<"$rendered"
  check_example "$name" "$command" "$expected"
  if [ $examples -eq 0 ]; then
    echo "$name: no example found in EXAMPLES" >&2
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
