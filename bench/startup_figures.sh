#!/usr/bin/env bash
# Start-up figures of a program next to a reference program, on the X
# display in $DISPLAY: cpu and wall time to the first presented frame, peak
# resident memory, instructions to the first frame (callgrind) and the
# shared objects the dynamic linker loads. Both programs must end by
# themselves once their first frame is shown (the program does so with
# TARNIVELLE_EXIT_AFTER_FIRST_FRAME=1). Prints one table, the reference's
# figures beside the program's with their ratio and the goals.
# Usage: bench/startup_figures.sh PROGRAM REFERENCE [runs]
set -euo pipefail
# EPOCHREALTIME and awk read the same decimal point.
LC_NUMERIC=C
program=$1
reference=$2
runs=${3:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The middle value of the numbers on standard input (one a line).
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Wall time: the two programs in turn, pair by pair after a warm-up, so
# that a drift of the machine's speed touches both alike; each figure is
# the median of its runs, the ratio the median of the pairs' ratios. Each
# run starts a tenth of a second after the last one ended: a program
# started the instant the other's window is gone shares the machine with
# the window manager and the X server clearing up after it (some 10 ms for
# the program after the GTK3 window), which no user's start pays.
wall_run() { # one run of the program named, its wall time in ms
  sleep 0.1
  local start=$EPOCHREALTIME
  "${!1}" >/dev/null 2>&1
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f\n", (b - a) * 1000 }'
}
for ((i = 0; i < 5; i++)); do wall_run program >/dev/null; wall_run reference >/dev/null; done
for ((i = 0; i < runs; i++)); do
  p=$(wall_run program) r=$(wall_run reference)
  echo "$p" >>"$work/wall.program"
  echo "$r" >>"$work/wall.reference"
  awk -v a="$p" -v b="$r" 'BEGIN { print a / b }' >>"$work/wall.ratio"
done
wall_ms() { median <"$work/wall.$1"; }

# Cpu time (user and system, the processes it waits for included): perf's
# task clock for each run when perf can count here, else hyperfine's mean.
perf_works() { perf stat -x, -e task-clock -o /dev/null true >/dev/null 2>&1; }
cpu_source="median of perf task-clock"
if perf_works; then
  for ((i = 0; i < runs; i++)); do
    for which in program reference; do
      perf stat -x, -e task-clock -o "$work/perf" "${!which}" >/dev/null 2>&1
      awk -F, '$3 == "task-clock" { print $1 }' "$work/perf" >>"$work/cpu.$which"
    done
  done
  cpu_ms() { median <"$work/cpu.$1"; }
else
  cpu_source="mean of hyperfine user + system"
  # Its CSV: command,mean,stddev,median,user,system,min,max in seconds.
  hyperfine -N -w 5 -r "$runs" --style basic --export-csv "$work/cpu.csv" "$program" "$reference" >&2
  hyperfine_ms() { awk -F, -v row="$(($1 + 2))" 'NR == row { printf "%.2f", ('"$2"') * 1000 }' "$work/cpu.csv"; }
  cpu_ms() { hyperfine_ms "$([ "$1" = reference ] && echo 1 || echo 0)" '$5 + $6'; }
fi

# Peak resident set size in KiB, the median of the runs, taken in turns.
for ((i = 0; i < runs; i++)); do
  for which in program reference; do
    /usr/bin/time -f "%M" -o "$work/rss" "${!which}" >/dev/null 2>&1
    tail -n1 "$work/rss" >>"$work/rss.$which"
  done
done
rss_mib() { median <"$work/rss.$1" | awk '{ printf "%.1f", $1 / 1024 }'; }

# Instructions to the first frame: callgrind's count of the process itself
# (a child it forks writes a file of its own, counted apart as forks).
instructions() {
  local dir="$work/callgrind.$1"
  mkdir "$dir"
  valgrind --tool=callgrind --callgrind-out-file="$dir/out.%p" "${!1}" >/dev/null 2>"$dir/log"
  local main
  main=$(sed -n 's/^==\([0-9]*\)== Collected : \([0-9]*\)$/\1 \2/p' "$dir/log" | sort -n | head -n1)
  echo "${main#* }" >"$dir/count"
  echo $(($(grep -c "Collected :" "$dir/log") - 1)) >"$dir/forks"
}
instructions program
instructions reference
minstr() { awk '{ printf "%.1f", $1 / 1e6 }' "$work/callgrind.$1/count"; }

# Shared objects the dynamic linker maps, those opened later included.
objects() { LD_DEBUG=files "${!1}" 2>&1 >/dev/null | grep -c "generating link map"; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
holds() { awk -v v="$1" -v g="$2" 'BEGIN { print (v <= g) ? "holds" : "misses" }'; }

cpu_p=$(cpu_ms program) cpu_r=$(cpu_ms reference)
wall_p=$(wall_ms program) wall_r=$(wall_ms reference)
rss_p=$(rss_mib program) rss_r=$(rss_mib reference)
ins_p=$(minstr program) ins_r=$(minstr reference)
obj_p=$(objects program) obj_r=$(objects reference)
r_cpu=$(ratio "$cpu_p" "$cpu_r")
r_wall=$(median <"$work/wall.ratio" | awk '{ printf "%.2f", $1 }')
r_rss=$(ratio "$rss_p" "$rss_r")

echo
echo "start-up to the first frame, $runs runs each (cpu: $cpu_source; wall: median of runs in turn, ratio the median of the pairs')"
printf "%-34s %12s %12s %7s  %-22s %s\n" figure "$(basename "$program")" "$(basename "$reference")" ratio goal ""
printf "%-34s %12.1f %12.1f %7s  %-22s %s\n" "cpu to the first frame, ms" "$cpu_p" "$cpu_r" "$r_cpu" "ratio <= 0.5" "$(holds "$r_cpu" 0.5)"
printf "%-34s %12.1f %12.1f %7s  %-22s %s\n" "wall to the first frame, ms" "$wall_p" "$wall_r" "$r_wall" "ratio <= 0.5" "$(holds "$r_wall" 0.5)"
printf "%-34s %12s %12s %7s  %-22s %s\n" "peak resident memory, MiB" "$rss_p" "$rss_r" "$r_rss" "ratio <= 0.7" "$(holds "$r_rss" 0.7)"
printf "%-34s %12s %12s %7s  %-22s %s\n" "instructions to the first frame, M" "$ins_p" "$ins_r" "$(ratio "$ins_p" "$ins_r")" "<= 50 M" "$(holds "$ins_p" 50)"
printf "%-34s %12s %12s %7s\n" "processes forked before it" "$(cat "$work/callgrind.program/forks")" "$(cat "$work/callgrind.reference/forks")" ""
printf "%-34s %12s %12s %7s\n" "shared objects loaded" "$obj_p" "$obj_r" "$(ratio "$obj_p" "$obj_r")"
