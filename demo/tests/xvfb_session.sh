# A desktop of its own for one test script, sourced by the Xvfb tests:
# Xvfb on a free display number with openbox as the window manager, and
# the helpers the scripts share. start_desktop WIDTHxHEIGHT starts it and
# exports DISPLAY; the program the script starts goes in program_pid, and
# everything is stopped when the script exits.

work=$(mktemp -d)
xvfb_pid="" wm_pid="" program_pid=""
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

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

# Polls the command every 0.2 s for at most the given seconds.
wait_for() {
  local tries=$(($1 * 5))
  shift
  while ((tries-- > 0)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  return 1
}

start_desktop() {
  # Xvfb picks a free display number itself and writes it to fd 3.
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_for 10 test -s "$work/display" || { echo "FAIL: Xvfb did not start"; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  # openbox runs its start-up command once it manages windows; a window
  # mapped before then may stay unmanaged.
  openbox --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  wait_for 10 test -e "$work/wm-ready" || { echo "FAIL: openbox did not start"; exit 1; }
}
