#!/usr/bin/env bash
# A user's session in a real window: place start and end, generate a maze, then run each
# algorithm instantly and save; every save must hold a path from the start to the end
# (the shortest one for BFS and A*). Choosing the missing fifth demo maze shows an error
# dialog, after which the program goes on.
#   session_test.sh <program> <tools dir>
set -euo pipefail
PROGRAM=$1 TOOLS=$2
source "$(dirname "$0")/lib.sh"
require_tools

read_layout
start_display
start_program

# Start at cell (1, 1) and end at (18, 17) of the 20 by 20 board (41 pixels a cell).
click 81 81 3
click 737 778 3
expect_pixel 81 81 50,255,20 "the start"
expect_pixel 737 778 255,50,50 "the end"

click_on generate
click_on instant

demands=(shortest any shortest any)  # BFS, Greedy, A*, Random
for algo in 0 1 2 3; do
  choose algo_list "$algo"
  click_on run
  sleep 0.3
  click_on save
  sleep 0.2
  [ -f "$WORKDIR/grid_save.txt" ] || fail "no save file after algorithm $algo"
  cp "$WORKDIR/grid_save.txt" "$WORKDIR/save_$algo.txt"
  moves=$("$TOOLS/check_save" "$WORKDIR/save_$algo.txt" "${demands[$algo]}") ||
    fail "algorithm $algo: the saved board holds no proper path"
  echo "algorithm $algo: a path of $moves moves"
  click_on undo  # back to the maze as generated, without this run's marks
done

choose dem_mazes 4
dialog=
for _ in $(seq 30); do
  dialog=$(error_dialog)
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || fail "no error dialog for \"Demo Maze: 5\""
xdotool key --window "$dialog" Return
for _ in $(seq 30); do
  [ -z "$(error_dialog)" ] && break
  sleep 0.1
done
[ -z "$(error_dialog)" ] || fail "the error dialog did not close"

# The program goes on: it still edits the board.
click 81 81 3
expect_pixel 81 81 245,245,245 "the start removed after the dialog"

close_program
echo "PASS"
