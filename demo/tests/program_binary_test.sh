#!/usr/bin/env bash
# Runs the built program as a user would: without a display it must say so
# and fail; on the headless display it runs its window once (the session ends
# with the script) and leaves the settings file behind, without loading the
# printing library.
set -u
program=$1
windir=$(mktemp -d)
trap 'rm -rf "$windir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

output=$(env -u TARNIVELLE_DISPLAY -u DISPLAY -u WAYLAND_DISPLAY TARNIVELLE_WINDIR="$windir" "$program" 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "a start without a display exited with 0"
grep -q "cannot open a display" <<<"$output" || fail "no reason given: '$output'"
[ ! -e "$windir/Tarnivelle.INI" ] || fail "a failed start wrote the settings file"

TARNIVELLE_DISPLAY=headless TARNIVELLE_WINDIR="$windir" "$program"
status=$?
[ "$status" -eq 0 ] || fail "a headless run exited with $status"
expected=$(printf '[Main]\r\nMaximize=No\r\nMinimize=No\r\nXPos=394\r\nYPos=188\r\n[__Dont_Touch_Me__]\r\nSectors=0\r\nEND')
actual=$(cat "$windir/Tarnivelle.INI" 2>/dev/null; printf END)
[ "$actual" = "$expected" ] || fail "settings file differs: $(cat -A "$windir/Tarnivelle.INI" 2>&1)"

# The print service's library is loaded when the printers are first listed,
# never at start: the dynamic linker maps no libcups for a run that does not
# open the printer set-up.
loads=$(LD_DEBUG=files TARNIVELLE_DISPLAY=headless TARNIVELLE_WINDIR="$windir" "$program" 2>&1 >/dev/null)
grep -q "generating link map" <<<"$loads" || fail "LD_DEBUG reported no loaded library at all"
! grep -q "file=libcups" <<<"$loads" || fail "the program loads libcups at start"

[ "$failures" -eq 0 ] && echo "program binary: all checks passed"
exit "$failures"
