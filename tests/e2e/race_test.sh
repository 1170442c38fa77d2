#!/usr/bin/env bash
# A race in a real window: A splits the board area into four panes (BFS, Dijkstra, A* and
# Greedy), each with its header and its own copy of the board; fast-forwarded with
# "Instant", every pane shows its path; F12 saves a picture; Esc leaves the race and the
# board area shows exactly what it showed before.
#   race_test.sh <program> <tools dir>
set -euo pipefail
PROGRAM=$1 TOOLS=$2
source "$(dirname "$0")/lib.sh"
require_tools

read_layout

START='50,255,20' PATH_COLOUR='200,100,255' HEADER='42,42,58'

# A 20 by 20 board: the start at (2, 2), the end at (2, 17), open ground, so that every
# one of the four finds the one shortest path, straight along row 2.
write_board "$WORKDIR/board.txt" 2,2=2 2,17=3

# The panes, two by two over the board area (980 by 830 from (20, 20)), 10 apart: each
# 485 by 410, a header of 48 pixels, then the board 4 pixels lower in cells of 17.
pane_x() { echo $((20 + ($1 % 2) * 495)); }
pane_y() { echo $((20 + ($1 / 2) * 420)); }
expect_pane_cell() {  # pane row col r,g,b what
  expect_design_pixel $(($(pane_x "$1") + $3 * 17 + 8)) $(($(pane_y "$1") + 52 + $2 * 17 + 8)) "$4" "$5"
}

board_shot() {  # name
  sleep 0.3
  import -window "$WINDOW" "$WORKDIR/window.png"
  read -r x y < <(to_window 20 20)
  convert "$WORKDIR/window.png" -crop "980x830+$x+$y" +repage "$WORKDIR/$1.png"
}

start_display
start_program board.txt
board_shot before

press_key a
sleep 0.3
for pane in 0 1 2 3; do
  expect_design_pixel $(($(pane_x $pane) + 480)) $(($(pane_y $pane) + 3)) "$HEADER" "pane $pane's header"
  expect_pane_cell $pane 2 2 "$START" "the start in pane $pane"
done
echo "four panes, each with its header and the board"

click_on instant
sleep 0.5
for pane in 0 1 2 3; do
  for c in 5 10 15; do expect_pane_cell $pane 2 $c "$PATH_COLOUR" "the path in pane $pane, cell (2, $c)"; done
done
echo "fast-forwarded: every pane found its path"

press_key F12
sleep 0.5
ls "$WORKDIR"/*.png | grep -v -e window.png -e before.png >/dev/null || fail "F12 saved no picture of the race"

press_key Escape
board_shot after
differing=$(compare -metric AE "$WORKDIR/before.png" "$WORKDIR/after.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "after the race the board area differs from before it: $differing pixels"
kill -0 "$APP_PID" || fail "Esc in the race ended the program"
echo "Esc left the race; the board as it was"
