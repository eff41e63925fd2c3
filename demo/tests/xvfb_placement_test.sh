#!/usr/bin/env bash
# The window's placement under a real window manager (Xvfb at 1280x800,
# openbox reparenting the window into its frame):
# - the first run centres the whole window, frame included, on the screen;
# - runs that do not move the window write the settings file back byte for
#   byte as they read it;
# - the window offers no maximize and no resizing;
# - "Maximize=Yes" written by hand opens the window maximized as the window
#   manager has it, and a window the window manager restores saves "No" and
#   its position;
# - with the window near the bottom-right corner, "Sample", "menu2" and
#   "menu1" open on the screen.
# Exit 77 (skipped) only when a tool it needs is not installed.
set -u
program=$1
for tool in Xvfb openbox xdotool xprop xwininfo wmctrl; do
  command -v "$tool" >/dev/null || {
    echo "SKIP: $tool is not installed"
    exit 77
  }
done

screen_width=1280
screen_height=800
. "$(dirname "$0")/xvfb_session.sh"
start_desktop "${screen_width}x${screen_height}"

windir="$work/windir"
mkdir "$windir"
ini="$windir/Tarnivelle.INI"
caption="Variations on a Theme"
client_id() { xdotool search --name "^$caption\$" 2>/dev/null | head -n1; }
# xwininfo without a window would wait for a click on one.
info() {
  local id
  id=$(client_id)
  [ -n "$id" ] && xwininfo -id "$id"
}
field() { info | sed -n "s/^ *$1: *//p"; }
viewable() { info | grep -q "Map State: IsViewable"; }
# left, right, top, bottom of the frame around the window.
extents() { xprop -id "$(client_id)" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' '; }
framed() { [ -n "$(extents)" ]; }

# Starts the program and waits until the window manager shows it framed.
start() {
  env -u TARNIVELLE_DISPLAY TARNIVELLE_WINDIR="$windir" "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
  if ! wait_for 15 viewable || ! wait_for 5 framed; then
    fail "no framed window appeared: $(cat "$work/program.log")"
    stop "$program_pid"
    program_pid=""
    return 1
  fi
  sleep 0.7
}
# Closes the window as its close box does and waits for the program's end.
finish() {
  timeout 5 xdotool windowactivate "$(client_id)" >/dev/null 2>&1; sleep 0.3
  xdotool key alt+F4
  program_ended() { ! kill -0 "$program_pid"; }
  wait_for 10 program_ended || fail "the program did not end after Alt+F4"
  wait "$program_pid"
  program_pid=""
}
# The frame's outer rectangle: x y width height.
frame_rect() {
  local left right top bottom
  IFS=, read -r left right top bottom <<<"$(extents)"
  echo "$(($(field "Absolute upper-left X") - left)) $(($(field "Absolute upper-left Y") - top))" \
    "$(($(field Width) + left + right)) $(($(field Height) + top + bottom))"
}

# --- First run: the whole window centred on the work area -------------------
if start; then
  read -r fx fy fw fh <<<"$(frame_rect)"
  fixed_extents=$(extents)
  echo "first run: frame ${fw}x${fh} at $fx,$fy, extents $fixed_extents"
  dx=$((2 * fx + fw - screen_width))
  dy=$((2 * fy + fh - screen_height))
  ((dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1)) ||
    fail "the frame ${fw}x${fh} at $fx,$fy is not centred on ${screen_width}x${screen_height}"
  actions=$(xprop -id "$(client_id)" _NET_WM_ALLOWED_ACTIONS)
  case "$actions" in
    *MAXIMIZE*) fail "the window offers to be maximized: $actions" ;;
  esac
  case "$actions" in
    *RESIZE*) fail "the window offers to be resized: $actions" ;;
  esac
  # The window manager hints: flags, functions, decorations. Functions
  # and decorations both without maximize (0x10 and 0x40) and resize (0x2
  # and 0x4).
  read -r _ functions decorations _ <<<"$(xprop -id "$(client_id)" _MOTIF_WM_HINTS |
    sed -n 's/.* = //p' | tr ',' ' ')"
  if [ -z "${decorations:-}" ] || ((functions & 0x12 || decorations & 0x44)); then
    fail "the window asks for maximize or resizing: $(xprop -id "$(client_id)" _MOTIF_WM_HINTS)"
  fi
  finish
fi

# --- Runs that do not move the window write back what they read --------------
for run in 2 3 4 5; do
  [ -f "$ini" ] || { fail "run $((run - 1)) wrote no settings file"; break; }
  cp "$ini" "$work/before.ini"
  start || break
  finish
  if ! cmp -s "$work/before.ini" "$ini"; then
    fail "run $run changed the settings file: $(diff "$work/before.ini" "$ini" | tr '\n' ' ')"
  fi
done
echo "after five runs: $(grep -i pos "$ini" | tr '\r\n' '  ')"

# --- Maximize=Yes by hand ---------------------------------------------------
printf '[Main]\r\nMaximize=Yes\r\nMinimize=No\r\nXPos=40\r\nYPos=30\r\n' >"$ini"
if start; then
  state=$(xprop -id "$(client_id)" _NET_WM_STATE)
  case "$state" in
    *MAXIMIZED_VERT*MAXIMIZED_HORZ* | *MAXIMIZED_HORZ*MAXIMIZED_VERT*) ;;
    *) fail "Maximize=Yes did not open the window maximized: $state" ;;
  esac
  wmctrl -i -r "$(client_id)" -b remove,maximized_vert,maximized_horz
  restored() { ! xprop -id "$(client_id)" _NET_WM_STATE | grep -q MAXIMIZED; }
  wait_for 5 restored || fail "the window manager could not restore the window"
  sleep 0.5
  read -r fx fy fw fh <<<"$(frame_rect)"
  restored_extents=$(extents)
  finish
  grep -q '^Maximize=No' "$ini" || fail "a restored window saved $(grep Maximize "$ini")"
  # Its own size again, it has the frame of a window that does not resize.
  [ -z "${fixed_extents:-}" ] || [ "$restored_extents" = "$fixed_extents" ] ||
    fail "restored, the frame has extents $restored_extents, not $fixed_extents"
  # 40, 30 units are 70, 56 pixels with base units 7 x 15.
  ((fx == 70 && fy == 56)) || fail "restored, the frame stands at $fx,$fy, not 70,56"
  grep -q '^XPos=40' "$ini" && grep -q '^YPos=30' "$ini" ||
    fail "restored, the window saved $(grep -i pos "$ini" | tr '\r\n' '  ')"
fi

# --- Popups near the bottom-right corner ------------------------------------
# 640, 560 units are 1120, 1050 pixels: the frame's corner well inside the
# screen, most of the window past its right and bottom edges.
printf '[Main]\r\nMaximize=No\r\nMinimize=No\r\nXPos=640\r\nYPos=370\r\n' >"$ini"
# The popup windows as "x y width height", one a line.
popups() {
  xwininfo -root -tree | grep '("tarnivelle" "tarnivelle")' | grep -v "\"$caption\"" |
    sed -E 's/.* ([0-9]+)x([0-9]+)\+-?[0-9]+\+-?[0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+).*/\3 \4 \1 \2/'
}
# The popup that opened since the list given.
new_popup() { popups | grep -vxF "$1" | head -n1; }
check_on_screen() {
  local x y w h
  read -r x y w h <<<"$1"
  ((x >= 0 && y >= 0 && x + w <= screen_width && y + h <= screen_height)) ||
    fail "$2 (${w}x${h} at $x,$y) leaves the ${screen_width}x${screen_height} screen"
}
if start; then
  cx=$(field "Absolute upper-left X")
  cy=$(field "Absolute upper-left Y")
  # "Sample" is the third item of the bar, 95 pixels in; "menu2" is the
  # first entry of its popup, "menu1" the last of menu2's.
  xdotool mousemove "$((cx + 95))" "$((cy + 10))" click 1
  popup_count() { [ "$(popups | wc -l)" -ge "$1" ]; }
  wait_for 5 popup_count 1 || fail "Sample did not open"
  sleep 0.3
  sample=$(popups)
  check_on_screen "$sample" "Sample"
  read -r x y w h <<<"$sample"
  xdotool mousemove "$((x + 30))" "$((y + 12))" click 1
  wait_for 5 popup_count 2 || fail "menu2 did not open"
  sleep 0.3
  menu2=$(new_popup "$sample")
  check_on_screen "$menu2" "menu2"
  read -r x y w h <<<"$menu2"
  xdotool mousemove "$((x + 30))" "$((y + h - 12))" click 1
  wait_for 5 popup_count 3 || fail "menu1 did not open"
  sleep 0.3
  menu1=$(new_popup "$(printf '%s\n%s' "$sample" "$menu2")")
  [ -n "$menu1" ] || fail "menu1 did not open"
  check_on_screen "$menu1" "menu1"
  echo "popups: Sample $sample, menu2 $menu2, menu1 $menu1"
  xdotool key Escape Escape Escape Escape
  sleep 0.3
  finish
fi

[ "$failures" -eq 0 ] && echo "placement under Xvfb: all checks passed"
exit "$failures"
