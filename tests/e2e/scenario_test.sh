#!/usr/bin/env bash
# A scenario file of the grid benchmark in a real window: started with one, the program
# shows its map with the first problem's start and end; PageDown places the second
# problem's, PageUp the first's again, and PageDown at the last problem changes nothing.
# Points are given in the window's design coordinates.
#   scenario_test.sh <program> <tools dir>
set -euo pipefail
PROGRAM=$1 TOOLS=$2
source "$(dirname "$0")/lib.sh"
require_tools

# A map of 7 by 5 cells laid out as the benchmark's folders are, and two problems on it:
# (0, 0) to (6, 0), and (0, 2) to (4, 4).
mkdir "$WORKDIR/maps" "$WORKDIR/scenarios"
printf 'type octile\nheight 5\nwidth 7\nmap\n.......\n.@@@...\n.......\n@....@@\n.....@.\n' \
  >"$WORKDIR/maps/room.map"
printf 'version 1\n0\tmaps/room.map\t7\t5\t0\t0\t6\t0\t6\n1\tmaps/room.map\t7\t5\t0\t2\t4\t4\t4.82843\n' \
  >"$WORKDIR/scenarios/room.map.scen"

start_display
start_program scenarios/room.map.scen

# Cells of 140 pixels from (20, 20): the middle of cell (row, column).
cell() { echo $((20 + $2 * 140 + 70)) $((20 + $1 * 140 + 70)); }
START=50,255,20 END=255,50,50 EMPTY=245,245,245 WALL=245,230,110
expect_cell() {  # row column colour what
  expect_design_pixel $(cell "$1" "$2") "$3" "$4"
}

expect_cell 1 1 $WALL "the map's wall"
expect_cell 0 0 $START "the first problem's start"
expect_cell 0 6 $END "the first problem's end"
press_key Next
expect_cell 2 0 $START "the second problem's start, after PageDown"
expect_cell 4 4 $END "the second problem's end"
expect_cell 0 0 $EMPTY "the first problem's start, gone"
press_key Next
expect_cell 2 0 $START "the second problem's start, after PageDown at the last problem"
press_key Prior
expect_cell 0 0 $START "the first problem's start again, after PageUp"
expect_cell 4 4 $EMPTY "the second problem's end, gone"
echo "PageDown and PageUp walk the problems"

close_program
echo "PASS"
