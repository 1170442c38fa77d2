#!/usr/bin/env bash
# Dragging the end in a real window after a breadth-first run: while the button is held
# the end stands under the pointer and the path runs to it; over a wall the end stays at
# the last open cell and the wall stays; UNDO brings back the board from before the drag.
#   end_drag_test.sh <program> <tools dir>
set -euo pipefail
PROGRAM=$1 TOOLS=$2
source "$(dirname "$0")/lib.sh"
require_tools

read_layout

START='50,255,20' END='255,50,50' WALL='245,230,110' PATH_COLOUR='200,100,255'

# A 20 by 20 board (cells of 41 pixels from (20, 20)): the start at (2, 2), the end at
# (17, 17), a wall at (2, 12).
write_board "$WORKDIR/board.txt" 2,2=2 17,17=3 2,12=1

cell_x() { echo $((20 + $1 * 41 + 20)); }
# A cell's centre, in the window.
cell_at() {  # row col
  to_window "$(cell_x "$2")" "$(cell_x "$1")"
}
expect_cell() {  # row col r,g,b what
  expect_design_pixel "$(cell_x "$2")" "$(cell_x "$1")" "$3" "$4"
}
move_to_cell() {  # row col
  xdotool mousemove --window "$WINDOW" $(cell_at "$1" "$2")
  sleep 0.15
}

start_display
start_program board.txt

click_on instant
click_on run
sleep 0.5
expect_cell 17 17 "$END" "the end before the drag"

# Press on the end and carry it to (2, 10), on the start's row, over the board.
move_to_cell 17 17
xdotool mousedown 1
sleep 0.15
move_to_cell 10 10
move_to_cell 4 10
move_to_cell 2 10
sleep 0.3
expect_cell 2 10 "$END" "the end under the pointer, the button held"
# Breadth-first search on open ground: the path runs along the row between them.
for c in 3 6 9; do expect_cell 2 "$c" "$PATH_COLOUR" "the path to the dragged end, cell (2, $c)"; done
expect_cell 2 2 "$START" "the start where it was"
# Over the wall: the end stays where it was, the wall too.
move_to_cell 2 12
sleep 0.3
expect_cell 2 10 "$END" "the end at the last open cell, the pointer over a wall"
expect_cell 2 12 "$WALL" "the wall under the pointer"
xdotool mouseup 1
sleep 0.3
expect_cell 2 10 "$END" "the end after the release"
echo "the end followed the pointer, the path with it; the wall stayed"

click_on undo
sleep 0.3
expect_cell 17 17 "$END" "the end back after UNDO"
[ "$(pixel $(cell_at 2 10))" != "$END" ] || fail "the end stayed at (2, 10) after UNDO"
echo "UNDO brought back the board from before the drag"
