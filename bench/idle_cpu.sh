#!/usr/bin/env bash
# The CPU time the program takes while nobody touches it: the real program in a real
# window under Xvfb, on the renderer SDL picks there, left alone for a minute after its
# first frames. (bench/window_frames.sh measures the pace of an animated search.)
#   bench/idle_cpu.sh [--paused] <build dir> [seconds, default 60]
#       e.g. bench/idle_cpu.sh build/rel
# With --paused, the program opens an open 20 by 20 board and the Right arrow starts a run
# held before its first step: a paused run, left alone.
# Prints the seconds of CPU time the process used (user and system) over the seconds of
# wall time, as a share of one core.
set -euo pipefail
paused=
if [ "${1:-}" = --paused ]; then
  paused=1
  shift
fi
build=$(cd "$1" && pwd)
seconds=${2:-60}
PROGRAM=$build/pathfinding_visualizer TOOLS=$build/tests/e2e
source "$(dirname "$0")/../tests/e2e/lib.sh"
require_tools
unset SDL_VIDEODRIVER

start_display
if [ -n "$paused" ]; then
  write_board "$WORKDIR/open.txt" 0,0=2 19,19=3
  start_program open.txt
  press_key Right
else
  start_program
fi
sleep 2  # the first frames

# User and system time of the process, in clock ticks (fields 14 and 15 of its stat).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$APP_PID/stat"; }
ticks_before=$(cpu_ticks)
wall_before=$(date +%s.%N)
sleep "$seconds"
ticks_after=$(cpu_ticks)
wall_after=$(date +%s.%N)
awk -v t=$((ticks_after - ticks_before)) -v hz="$(getconf CLK_TCK)" \
    -v w0="$wall_before" -v w1="$wall_after" 'BEGIN {
  cpu = t / hz; wall = w1 - w0
  printf "idle for %.1f s: %.2f s of CPU time, %.2f%% of one core\n", wall, cpu, 100 * cpu / wall }'
close_program
