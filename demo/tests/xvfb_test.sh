#!/usr/bin/env bash
# Runs the program on a real X display (Xvfb, with openbox as the window
# manager: without one, focus goes astray) and uses it as a user would:
# click "London", look at the menu bar's colour, open the File menu, close
# the window with Alt+F4, and find the settings file written.
# Exit 77 (skipped) only when Xvfb or openbox is not installed.
set -u
program=$1
command -v Xvfb >/dev/null && command -v openbox >/dev/null || {
  echo "SKIP: Xvfb or openbox is not installed"
  exit 77
}

work=$(mktemp -d)
xvfb_pid="" wm_pid="" program_pid=""
# The program goes first and gets its display to close on: destroying
# windows on a server that has gone away can hang.
stop() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null
  for _ in $(seq 25); do kill -0 "$1" 2>/dev/null || break; sleep 0.2; done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
cleanup() {
  stop "$program_pid"
  stop "$wm_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Polls the command every 0.2 s for at most the given seconds.
wait_for() {
  local seconds=$1
  shift
  local tries=$((seconds * 5))
  while ((tries-- > 0)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  return 1
}

# Xvfb picks a free display number itself and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 10 test -s "$work/display" || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
# openbox runs its start-up command once it manages windows; a window
# mapped before then may stay unmanaged.
openbox --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
wm_pid=$!
wait_for 10 test -e "$work/wm-ready" || { echo "FAIL: openbox did not start"; exit 1; }

windir="$work/windir"
mkdir "$windir"
env -u TARNIVELLE_DISPLAY TARNIVELLE_WINDIR="$windir" "$program" >"$work/program.log" 2>&1 &
program_pid=$!
main_window() { xwininfo -root -tree | grep '"Variations on a Theme"'; }
wait_for 15 main_window || { echo "FAIL: no window appeared: $(cat "$work/program.log")"; exit 1; }

# Once the window manager has framed and mapped it: its size and the
# absolute top left of its content.
info() { xwininfo -name "Variations on a Theme"; }
viewable() { info | grep -q "Map State: IsViewable"; }
wait_for 10 viewable || { echo "FAIL: the window was never shown: $(info 2>&1)"; exit 1; }
sleep 0.5
field() { info | sed -n "s/^ *$1: *//p"; }
left=$(field "Absolute upper-left X")
top=$(field "Absolute upper-left Y")
width=$(field "Width")
height=$(field "Height")
# Dialog base units 7 x 15: the client area is 308 x 155 units, the menu
# bar takes the rest of the height; "London" stands at 17,36 size 50 x 14.
bar=$((height - 155 * 15 / 8 - 1))
london_x=$((left + 17 * 7 / 4 + 50 * 7 / 8))
london_y=$((top + bar + 36 * 15 / 8 + 14 * 15 / 16))
echo "window ${width}x${height} at $left,$top, menu bar $bar px"

bar_pixel() {
  /usr/bin/import -window root "$work/screen.png" &&
    /usr/bin/convert "$work/screen.png" -format "%[pixel:p{$((left + width - 20)),$((top + bar / 2))}]" info:
}
xdotool mousemove "$london_x" "$london_y" click 1
# London is variation 4: the menu bar at hue 210.
london_bar() { [ "$(bar_pixel)" = "srgb(222,232,242)" ]; }
wait_for 5 london_bar || fail "menu bar after London is $(bar_pixel), not srgb(222,232,242)"

tarnivelle_windows() { xwininfo -root -tree | grep -c '("tarnivelle" "tarnivelle")'; }
xdotool mousemove "$((left + 12))" "$((top + bar / 2))" click 1
popup_shown() { [ "$(tarnivelle_windows)" -ge 2 ]; }
wait_for 5 popup_shown || fail "no popup window appeared after clicking File"
xdotool key Escape
popup_gone() { [ "$(tarnivelle_windows)" -eq 1 ]; }
wait_for 5 popup_gone || fail "the popup stayed after Escape"

xdotool key alt+F4
program_ended() { ! kill -0 "$program_pid"; }
wait_for 10 program_ended || fail "the program did not end after Alt+F4"
wait "$program_pid"
status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "the program exited with $status: $(cat "$work/program.log")"
grep -q '^\[Main\]' "$windir/Tarnivelle.INI" 2>/dev/null ||
  fail "Tarnivelle.INI has no [Main] section: $(cat "$windir/Tarnivelle.INI" 2>&1)"

[ "$failures" -eq 0 ] && echo "program under Xvfb: all checks passed"
exit "$failures"
