#!/usr/bin/env bash
# Peak memory of the real program in a real (virtual) X window with the largest demo maze
# loaded and searched once with BFS, animated.
#   bench/peak_memory.sh <build dir>      e.g. bench/peak_memory.sh build/tests
set -euo pipefail
build=$1
PROGRAM=$build/pathfinding_visualizer TOOLS=$build/tests/e2e
source "$(dirname "$0")/../tests/e2e/lib.sh"
require_tools

declare -A at
while read -r name x y; do at[$name]="$x $y"; done < <("$TOOLS/layout_probe")

start_display
start_program
click ${at[dem_mazes]}
sleep 0.2
click ${at[dem_mazes_option_3]}
sleep 0.5
click ${at[run]}
# Wait for the search to end: the animation shows one frame per step.
sleep 30
grep -E 'VmHWM|VmRSS' "/proc/$APP_PID/status"
close_program
