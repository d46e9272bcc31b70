#!/usr/bin/env bash
# No file of src/ uses the C++ standard streams (std::cout, std::cerr, std::clog, std::cin
# and their wide twins): the programs set them up only when the counting libraries start
# (runtime/library_start.h), and write through their own writer. A use fails here, naming
# the file and line.
set -euo pipefail
src=${1:?usage: standard_streams_test.sh SRC_DIR}
cd "$src"

files=$(find . -name '*.cpp' -o -name '*.h' | sort)
if [[ -z $files ]]; then
    echo "no source file found: is $src the source folder?"
    exit 1
fi
# shellcheck disable=SC2086
# (comment lines may name them)
if uses=$(grep -nE '\bstd::w?(cout|cerr|clog|cin)\b' $files | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//'); then
    echo "$uses"
    echo "the standard streams are not set up in the programs: write through out:: or to stderr"
    exit 1
fi
echo "$(wc -w <<<"$files") files checked, none uses the standard streams"
