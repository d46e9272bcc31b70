#!/usr/bin/env bash
# Each folder of src/ includes only the folders on the floors below it (src/README.md):
# a quoted include that reaches sideways or upwards fails here, naming the file and line.
set -euo pipefail
src=${1:?usage: include_floors_test.sh SRC_DIR}
cd "$src"

# The folders a room may include, besides itself. The listing room lives inside primes/
# but sits on the dialogues' floor; of the engine files it sees only the table's boundary.
declare -A allowed=(
    [runtime]=""
    [output]="runtime"
    [messages]=""
    [input]="output runtime"
    [primes]="runtime"
    [primes/listing]="input messages output runtime primes/prime_table.h primes/table_basics.h"
    [factor]="input messages output primes runtime"
    [bounds]="input messages output primes runtime"
    [concat]="input messages output primes runtime"
    [shell]="bounds concat factor input messages output primes primes/listing runtime"
)

# Sets `room` to the room of a path inside src/ (a file, or the target of an include).
room_of() {
    case $1 in
        primes/listing/*) room=primes/listing ;;
        *) room=${1%%/*} ;;
    esac
}

# Whether `target` (an include path) may be included from the room `from`.
permitted() {
    local from=$1 target=$2 room entry
    room_of "$target"
    [[ $room == "$from" ]] && return 0
    for entry in ${allowed[$from]}; do
        [[ $entry == "$room" || $entry == "$target" ]] && return 0
    done
    return 1
}

failures=0
checked=0
# Every room of a file, even one without includes, must have a floor.
while IFS= read -r file; do
    room_of "$file"
    if [[ -z ${allowed[$room]+set} ]]; then
        echo "$file: in a folder with no floor (add it to this test and to src/README.md)"
        failures=$((failures + 1))
    fi
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's#^\./##' | sort)

# file:line:target for every quoted include, in one pass.
while IFS=: read -r file line target; do
    room_of "$file"
    [[ -z ${allowed[$room]+set} ]] && continue  # reported above
    file_room=$room
    checked=$((checked + 1))
    if ! permitted "$file_room" "$target"; then
        echo "$file:$line: $file_room includes \"$target\""
        failures=$((failures + 1))
    fi
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's#^\./##' | sort |
         xargs grep -nH '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
         sed 's/^\([^:]*\):\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2:\3/')

if ((checked == 0)); then
    echo "no include was checked: is $src the source folder?"
    exit 1
fi
echo "$checked includes checked, $failures out of place"
((failures == 0))
