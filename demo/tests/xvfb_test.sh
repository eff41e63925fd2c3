#!/usr/bin/env bash
# Runs the program on a real X display (Xvfb, with openbox as the window
# manager: without one, focus goes astray) and uses it as a user would:
# click "London", look at the menu bar's colour, open the File menu, open
# and cancel the Print Setup dialog, close the window with Alt+F4, and find
# the settings file written; then, in a second run, see a tooltip, walk the
# menus and press a button with the keyboard, copy the explanation and see
# the program outlive a clipboard requestor that is gone before its answer,
# and end the program with Alt, F and X.
# Exit 77 (skipped) only when Xvfb or openbox is not installed.
set -u
program=$1
requestor=$2  # x_selection_request, the test's own X client
command -v Xvfb >/dev/null && command -v openbox >/dev/null || {
  echo "SKIP: Xvfb or openbox is not installed"
  exit 77
}

. "$(dirname "$0")/xvfb_session.sh"
start_desktop 1280x1024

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

pixel_at() {
  /usr/bin/import -window root "$work/screen.png" &&
    /usr/bin/convert "$work/screen.png" -format "%[pixel:p{$1,$2}]" info:
}
# The first frame is on the screen before any input: the client area's
# bottom right corner has the window's colour 15 (240,240,240).
corner_pixel() { pixel_at "$((left + width - 6))" "$((top + height - 6))"; }
corner_painted() { [ "$(corner_pixel)" = "srgb(240,240,240)" ]; }
wait_for 5 corner_painted || fail "the first frame's corner is $(corner_pixel), not colour 15"

bar_pixel() { pixel_at "$((left + width - 20))" "$((top + bar / 2))"; }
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

# --- Print Setup: the dialog opens from the File menu and Escape closes it ---
# File, then "&Print Setup ..." by its mnemonic; the dialog is a window of
# its own, captioned "Print Setup", centred on the main window. While it is
# open the main window takes no input: a click on it (its bottom right
# corner, which the dialog does not cover) brings the dialog to the front
# with the keyboard. Escape presses the dialog's Cancel.
xdotool mousemove "$((left + 12))" "$((top + bar / 2))" click 1
wait_for 5 popup_shown || fail "no popup window appeared after clicking File for Print Setup"
xdotool key p
dialog_info() { xwininfo -name "Print Setup"; }
dialog_shown() { dialog_info | grep -q "Map State: IsViewable"; }
dialog_active() { [ "$(xdotool getactivewindow getwindowname)" = "Print Setup" ]; }
dialog_gone() { ! xwininfo -name "Print Setup" >/dev/null 2>&1; }
if wait_for 10 dialog_shown; then
  sleep 0.5
  xdotool mousemove "$((left + width - 6))" "$((top + height - 6))" click 1
  if ! wait_for 5 dialog_active; then
    fail "a click on the main window left the Print Setup dialog behind it"
    xdotool search --name "Print Setup" windowactivate --sync >/dev/null 2>&1
  fi
  xdotool key Escape
  wait_for 5 dialog_gone || fail "the Print Setup dialog stayed after Escape"
else
  fail "the Print Setup dialog did not open: $(cat "$work/program.log")"
fi
# The main window takes input again: a click on an empty spot of its client
# area gives it the keyboard for what follows.
xdotool mousemove "$((left + width - 6))" "$((top + height - 6))" click 1
sleep 0.3
# --- End of Print Setup ------------------------------------------------------

xdotool key alt+F4
program_ended() { ! kill -0 "$program_pid"; }
wait_for 10 program_ended || fail "the program did not end after Alt+F4"
wait "$program_pid"
status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "the program exited with $status: $(cat "$work/program.log")"
grep -q '^\[Main\]' "$windir/Tarnivelle.INI" 2>/dev/null ||
  fail "Tarnivelle.INI has no [Main] section: $(cat "$windir/Tarnivelle.INI" 2>&1)"

# --- Tooltip and a menu choice by keyboard: a second run of the program ---
# The pointer rests on "&OK" (18,118 size 49 x 14): its tooltip shows in a
# window of its own below the pointer, in colour 24 (255,255,225) inside
# its frame, and goes when the pointer leaves. Then Alt alone, the mnemonic
# of "&File" and that of "E&xit" end the program as its close box would.
rm -f "$windir/Tarnivelle.INI"
env -u TARNIVELLE_DISPLAY TARNIVELLE_WINDIR="$windir" "$program" >"$work/program2.log" 2>&1 &
program_pid=$!
if wait_for 15 main_window && wait_for 10 viewable; then
  sleep 0.5
  left=$(field "Absolute upper-left X")
  top=$(field "Absolute upper-left Y")
  ok_x=$((left + 18 * 7 / 4 + 49 * 7 / 8))
  ok_y=$((top + bar + 118 * 15 / 8 + 14 * 15 / 16))
  xdotool mousemove "$ok_x" "$((ok_y - 2))"
  sleep 0.1
  xdotool mousemove "$ok_x" "$ok_y"
  wait_for 5 popup_shown || fail "no tooltip window appeared while the pointer rested on OK"
  tooltip_pixel() {
    /usr/bin/import -window root "$work/screen.png" &&
      /usr/bin/convert "$work/screen.png" -format "%[pixel:p{$((ok_x + 3)),$((ok_y + 23))}]" info:
  }
  tooltip_painted() { [ "$(tooltip_pixel)" = "srgb(255,255,225)" ]; }
  wait_for 5 tooltip_painted || fail "below the pointer is $(tooltip_pixel), not the tooltip's colour 24"
  xdotool mousemove "$((left + width - 6))" "$((top + height - 6))"
  wait_for 5 popup_gone || fail "the tooltip stayed after the pointer left OK"
  xdotool click 1
  sleep 0.3
  # The keys as SDL reads them without an input method: F10 and Down open
  # the first menu, Right goes on to the next, Escape twice leaves the bar;
  # Tab and Enter press a city button, which recolours the bar; Ctrl+A
  # selects the whole explanation, which shows in its pixels.
  xdotool key F10 Down
  wait_for 5 popup_shown || fail "F10 and Down opened no menu"
  xdotool key Right
  sleep 0.3
  popup_shown || fail "Right closed the open menu instead of opening the next one"
  xdotool key Escape Escape
  wait_for 5 popup_gone || fail "the menu stayed after Escape twice"
  bar_before=$(bar_pixel)
  xdotool key Tab Tab Return
  bar_changed() { [ "$(bar_pixel)" != "$bar_before" ]; }
  wait_for 5 bar_changed || fail "Tab, Tab and Enter pressed no city button: the bar stayed $bar_before"
  text_pixels() {
    /usr/bin/import -window root -crop "150x40+$((left + width - 200))+$((top + bar + 20))" \
      "$work/text.png" && md5sum <"$work/text.png"
  }
  xdotool mousemove "$((left + width - 120))" "$((top + bar + 30))" click 1
  sleep 0.3
  text_before=$(text_pixels)
  xdotool key ctrl+a
  text_selected() { [ "$(text_pixels)" != "$text_before" ]; }
  wait_for 5 text_selected || fail "Ctrl+A did not select the explanation"
  # Ctrl+C makes the program the owner of the CLIPBOARD selection; then a
  # requestor asks for it and is gone before the answer (TARGETS, the text,
  # and a target the program does not offer). The X server answers the
  # program's replies with BadWindow errors, which are no reason to stop:
  # the program goes on without a word about them and still takes input.
  # A requestor that names a property atom nobody interned gets a BadAtom
  # for the program's answer, which the program reports in one line.
  xdotool key ctrl+c
  wait_for 5 "$requestor" gone TARGETS UTF8_STRING TARNIVELLE_NO_SUCH_TARGET ||
    fail "after Ctrl+C the program does not own the CLIPBOARD selection"
  "$requestor" bad-property TARGETS || fail "the program did not answer a requestor that lives"
  bad_atom_reported() { grep -qx "tarnivelle: X error 5 (.*) on request 18\.0" "$work/program2.log"; }
  wait_for 5 bad_atom_reported || fail "no line about the BadAtom: $(cat "$work/program2.log")"
  if kill -0 "$program_pid" 2>/dev/null; then
    [ "$(grep -c "X error" "$work/program2.log")" -eq 1 ] ||
      fail "the program reported more X errors than the BadAtom: $(cat "$work/program2.log")"
    london_x=$((left + 17 * 7 / 4 + 50 * 7 / 8))
    london_y=$((top + bar + 36 * 15 / 8 + 14 * 15 / 16))
    [ "$(bar_pixel)" != "srgb(222,232,242)" ] || fail "the bar is London's already"
    xdotool mousemove "$london_x" "$london_y" click 1
    wait_for 5 london_bar || fail "after the gone requestor London left the bar $(bar_pixel)"
  else
    fail "the program ended when a gone requestor asked for the clipboard: $(cat "$work/program2.log")"
  fi
  xdotool key alt
  sleep 0.2
  xdotool key f
  wait_for 5 popup_shown || fail "Alt and F opened no File menu"
  xdotool key x
  wait_for 10 program_ended || fail "Alt, F, X did not end the program"
  wait "$program_pid"
  status=$?
  program_pid=""
  [ "$status" -eq 0 ] || fail "the second run exited with $status: $(cat "$work/program2.log")"
  grep -q '^\[Main\]' "$windir/Tarnivelle.INI" 2>/dev/null ||
    fail "after E&xit Tarnivelle.INI has no [Main] section: $(cat "$windir/Tarnivelle.INI" 2>&1)"
else
  fail "the second run showed no window: $(cat "$work/program2.log")"
fi
# --- End of tooltip and keyboard menu choice ----------------------------------

[ "$failures" -eq 0 ] && echo "program under Xvfb: all checks passed"
exit "$failures"
