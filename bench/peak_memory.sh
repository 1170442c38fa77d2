#!/usr/bin/env bash
# Peak memory of the real program in a real (virtual) X window with the largest demo maze
# loaded and searched once with each algorithm ("Instant" ticked).
#   bench/peak_memory.sh <build dir>      e.g. bench/peak_memory.sh build/tests
set -euo pipefail
build=$(cd "$1" && pwd)
PROGRAM=$build/pathfinding_visualizer TOOLS=$build/tests/e2e
source "$(dirname "$0")/../tests/e2e/lib.sh"
require_tools

read_layout
start_display
start_program
click ${at[dem_mazes]}
sleep 0.2
click ${at[dem_mazes_option_3]}
sleep 0.5
click ${at[instant]}
for algo in 0 1 2 3; do
  click ${at[algo_list]}
  sleep 0.2
  click ${at[algo_list_option_$algo]}
  click ${at[run]}
  sleep 0.5
done
grep -E 'VmHWM|VmRSS' "/proc/$APP_PID/status"
close_program
