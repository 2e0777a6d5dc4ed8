#!/bin/sh
# Started by git for Velto: 2 or 3 arguments (LOCAL REMOTE [MERGED]) compare, 4 (LOCAL REMOTE
# BASE MERGED) merge. It waits for the program, since git deletes its files when this returns.
PROGRAM=bcompare
if ! command -v "$PROGRAM" >/dev/null 2>&1; then
    echo "$PROGRAM was not found on PATH." >&2
    exit 127
fi
# A path that starts with "-" would read as an option of the program.
for argument do
    case "$argument" in -*) argument="./$argument" ;; esac
    set -- "$@" "$argument"
    shift
done
if [ "$#" -eq 4 ]; then
    exec "$PROGRAM" "$1" "$2" "$3" "$4"
fi
exec "$PROGRAM" "$1" "$2"
