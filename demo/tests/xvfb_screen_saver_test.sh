#!/usr/bin/env bash
# The program's window leaves the desktop's screen saver alone: with the
# saver set to start after one second of no input, it starts while the
# window stands open and untouched.
# Exit 77 (skipped) only when Xvfb, openbox or xset is not installed.
set -u
program=$1
saver_state=$2  # x_screen_saver_state, the test's own X client
for tool in Xvfb openbox xset xwininfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

. "$(dirname "$0")/xvfb_session.sh"
start_desktop 1024x768

xset s 1 0
mkdir "$work/windir"
env -u TARNIVELLE_DISPLAY TARNIVELLE_WINDIR="$work/windir" "$program" >"$work/program.log" 2>&1 &
program_pid=$!
viewable() { xwininfo -name "Variations on a Theme" | grep -q "Map State: IsViewable"; }
wait_for 15 viewable || { echo "FAIL: the window was never shown: $(cat "$work/program.log")"; exit 1; }

saver_on() { [ "$("$saver_state")" = on ]; }
wait_for 5 saver_on || fail "the screen saver did not start while the window was open: $("$saver_state")"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$work/program.log")"
exit $((failures > 0))
