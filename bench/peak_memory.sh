#!/usr/bin/env bash
# Peak memory of the real program in a real (virtual) X window with the largest demo maze
# loaded and searched once with each algorithm ("Instant" ticked).
#   bench/peak_memory.sh <build dir>      e.g. bench/peak_memory.sh build/tests
# Given a map (.map) or a scenario file (.scen) as well, the program opens that instead and
# searches it with each algorithm but the random walk (which could wander a large map for
# minutes), each in a program of its own, so that each algorithm's peak is its own; the
# program left idle at start, and the program with the map opened and not searched, are
# measured first, for the difference.
#   bench/peak_memory.sh <build dir> <map or scenario file>
set -euo pipefail
build=$(cd "$1" && pwd)
opened=${2:+$(cd "$(dirname "$2")" && pwd)/$(basename "$2")}
PROGRAM=$build/pathfinding_visualizer TOOLS=$build/tests/e2e
source "$(dirname "$0")/../tests/e2e/lib.sh"
require_tools

read_layout
start_display

if [ -z "$opened" ]; then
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
  exit 0
fi

start_program
sleep 1
echo "idle, at start:"
grep -E 'VmHWM|VmRSS' "/proc/$APP_PID/status"
close_program

peak_kb() { awk '/VmHWM/ { print $2 }' "/proc/$APP_PID/status"; }

start_program "$opened"
sleep 1
opened_kb=$(peak_kb)
echo "$(basename "$opened") opened, not searched: VmHWM $opened_kb kB"
close_program

# The list's positions, in the registry's order: 3 is the random walk.
algo=0
while [ -n "${at[algo_list_option_$algo]:-}" ]; do
  if [ "$algo" != 3 ]; then
    start_program "$opened"
    sleep 1
    click ${at[instant]}
    click ${at[algo_list]}
    sleep 0.2
    click ${at[algo_list_option_$algo]}
    click ${at[run]}
    sleep 2
    searched_kb=$(peak_kb)
    echo "algorithm $algo of the list: VmHWM $searched_kb kB, $((searched_kb - opened_kb)) kB over the map opened"
    close_program
  fi
  algo=$((algo + 1))
done
