#!/usr/bin/env bash
# A user's session in a real window, on a screen of the size given: on the default 1600 by
# 1000 screen the window has its design size; on a smaller one it opens scaled down to
# fit, and every click goes where the widget or the cell shows on the screen. Every widget
# is clicked and does its job: start, end and walls land on the right cells; Generate,
# Reset, Undo, Save, Load, GRID + and GRID - change the board as the save file shows; each
# algorithm runs instantly and its save holds a path from the start to the end (the
# shortest one for BFS and A*); the slider moves; an animated run is paused, stepped and
# stopped with the run controls, whose steps list takes a choice. Choosing the missing
# fifth demo maze shows an error dialog, after which the program goes on.
#   session_test.sh <program> <tools dir> [screen, e.g. 1366x768]
set -euo pipefail
PROGRAM=$1 TOOLS=$2
SCREEN=${3:-1600x1000}
source "$(dirname "$0")/lib.sh"
require_tools

read_layout
start_display
start_program

# The window lies whole on the screen and has the design's shape.
screen_w=${SCREEN%x*} screen_h=${SCREEN#*x}
[ "$WIN_X" -ge 0 ] && [ "$WIN_Y" -ge 0 ] && [ $((WIN_X + WIN_W)) -le "$screen_w" ] &&
  [ $((WIN_Y + WIN_H)) -le "$screen_h" ] ||
  fail "the window ($WIN_W by $WIN_H at $WIN_X, $WIN_Y) is not all on the $SCREEN screen"
shape_error=$((WIN_W * DESIGN_HEIGHT - WIN_H * DESIGN_WIDTH))
[ "${shape_error#-}" -le "$DESIGN_WIDTH" ] ||
  fail "the window ($WIN_W by $WIN_H) has not the design's shape"
echo "window: $WIN_W by $WIN_H at $WIN_X, $WIN_Y on a $SCREEN screen"

SAVE=$WORKDIR/grid_save.txt
# The middle of a cell of the 20 by 20 board (41 pixels a cell from 20), in the design.
cell() { echo $((20 + 41 * $2 + 20)) $((20 + 41 * $1 + 20)); }  # row col
# A cell's value in the save file, and the board's size and walls as saved.
saved_cell() { awk -v r="$1" -v c="$2" 'NR == r + 2 { print $(c + 1) }' "$SAVE"; }
saved_size() { head -n1 "$SAVE"; }
saved_walls() {
  awk 'NR == 1 { rows = $1; next } NR <= rows + 1 { for (i = 1; i <= NF; i++) n += $i == 1 }
       END { print n + 0 }' "$SAVE"
}
save() {
  rm -f "$SAVE"
  click_on save
  for _ in $(seq 20); do [ -f "$SAVE" ] && break; sleep 0.1; done
  [ -f "$SAVE" ] || fail "SAVE wrote no file"
}

# Start at cell (1, 1) and end at (18, 17), with the right button.
click_design $(cell 1 1) 3
click_design $(cell 18 17) 3
expect_design_pixel $(cell 1 1) 50,255,20 "the start"
expect_design_pixel $(cell 18 17) 255,50,50 "the end"

# Walls: a left drag along row 5 from column 3 to column 8, one frame on each cell.
xdotool mousemove --window "$WINDOW" $(to_window $(cell 5 3))
sleep 0.05
xdotool mousedown 1
sleep 0.1
for col in 4 5 6 7 8; do
  xdotool mousemove --window "$WINDOW" $(to_window $(cell 5 "$col"))
  sleep 0.1
done
xdotool mouseup 1
sleep 0.15
save
[ "$(saved_size)" = "20 20" ] || fail "saved a board of $(saved_size)"
[ "$(saved_cell 1 1)" = 2 ] || fail "no start at cell (1, 1) in the save"
[ "$(saved_cell 18 17)" = 3 ] || fail "no end at cell (18, 17) in the save"
for col in 3 4 5 6 7 8; do
  [ "$(saved_cell 5 "$col")" = 1 ] || fail "no wall at cell (5, $col) after the drag"
done
[ "$(saved_walls)" = 6 ] || fail "$(saved_walls) walls after a drag over six cells"

# Generate keeps the start and end and builds a maze; Reset empties the board, Undo
# brings the maze back; Load reads the save back.
click_on generate
save
[ "$(saved_walls)" -gt 100 ] || fail "GENERATE built no maze ($(saved_walls) walls)"
[ "$(saved_cell 1 1)$(saved_cell 18 17)" = 23 ] || fail "GENERATE lost the start or end"
cp "$SAVE" "$WORKDIR/maze.txt"
click_on reset
save
[ "$(saved_walls)" = 0 ] || fail "RESET left $(saved_walls) walls"
click_on undo
save
cmp -s "$SAVE" "$WORKDIR/maze.txt" || fail "UNDO did not bring the maze back"
click_on reset
cp "$WORKDIR/maze.txt" "$SAVE"
click_on load
save
cmp -s "$SAVE" "$WORKDIR/maze.txt" || fail "LOAD did not read the maze back"

# GRID + and GRID - in steps of 5; then the maze again, for the runs.
click_on grid_plus
save
[ "$(saved_size)" = "25 25" ] || fail "GRID + gave a board of $(saved_size)"
click_on grid_minus
click_on grid_minus
save
[ "$(saved_size)" = "15 15" ] || fail "GRID - twice gave a board of $(saved_size)"
cp "$WORKDIR/maze.txt" "$SAVE"
click_on load

click_on instant
demands=(shortest any shortest any)  # BFS, Greedy, A*, Random
for algo in 0 1 2 3; do
  choose algo_list "$algo"
  click_on run
  sleep 0.3
  save
  cp "$SAVE" "$WORKDIR/save_$algo.txt"
  moves=$("$TOOLS/check_save" "$WORKDIR/save_$algo.txt" "${demands[$algo]}") ||
    fail "algorithm $algo: the saved board holds no proper path"
  echo "algorithm $algo: a path of $moves moves"
  click_on undo  # back to the maze as generated, without this run's marks
done
click_on instant  # animated again

# The slider at its lowest value: its grab moves to the left end.
SLIDER_GRAB=61,133,224
click_on slider_low
xdotool mousemove --window "$WINDOW" $(to_window $(cell 10 10))  # away, so nothing is hovered
sleep 0.2
expect_design_pixel ${at[slider_low]} "$SLIDER_GRAB" "the slider's grab at its left end"

# The run controls on an animated breadth-first search of the largest demo maze.
BOARD_AT=$(to_window 20 20) BOARD_END=$(to_window 785 785)
board_shot() {  # file
  local x0 y0 x1 y1
  read -r x0 y0 <<<"$BOARD_AT"
  read -r x1 y1 <<<"$BOARD_END"
  import -window "$WINDOW" "$WORKDIR/window.png"
  convert "$WORKDIR/window.png" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage "$1"
}
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }

choose algo_list 0
choose dem_mazes 3
sleep 0.3
board_shot "$WORKDIR/before_run.png"
click_on run
sleep 1
click_on pause
sleep 0.3
board_shot "$WORKDIR/paused_a.png"
sleep 0.5
board_shot "$WORKDIR/paused_b.png"
same_picture "$WORKDIR/paused_a.png" "$WORKDIR/paused_b.png" || fail "PAUSE did not hold the run"
same_picture "$WORKDIR/before_run.png" "$WORKDIR/paused_b.png" && fail "RUN explored nothing"
click_on step
sleep 0.3
board_shot "$WORKDIR/stepped.png"
same_picture "$WORKDIR/paused_b.png" "$WORKDIR/stepped.png" && fail "STEP took no step"
label_at=$(to_window ${at[steps_list]})
shot_of_steps_list() {  # file
  local x y
  read -r x y <<<"$label_at"
  xdotool mousemove --window "$WINDOW" $(to_window $(cell 10 10))  # nothing hovered
  sleep 0.2
  import -window "$WINDOW" "$WORKDIR/window.png"
  convert "$WORKDIR/window.png" -crop "60x8+$((x - 30))+$((y - 4))" +repage "$1"
}
shot_of_steps_list "$WORKDIR/steps_before.png"
choose steps_list 3
sleep 0.3
shot_of_steps_list "$WORKDIR/steps_after.png"
same_picture "$WORKDIR/steps_before.png" "$WORKDIR/steps_after.png" &&
  fail "the steps list shows the same choice after another was chosen"
click_on stop
sleep 0.3
board_shot "$WORKDIR/stopped.png"
same_picture "$WORKDIR/before_run.png" "$WORKDIR/stopped.png" ||
  fail "STOP did not put the board back as it was before the run"

# The error box shows inside the window, scaled with it.
read -r bar_x bar_y bar_colour <<<"${at[error_title_bar]}"
read -r bar_x bar_y <<<"$(to_window "$bar_x" "$bar_y")"
choose dem_mazes 4
wait_for_box || fail "no error box for \"Demo Maze: 5\""
press_key Return
wait_for_box not || fail "the error box did not close"

# The program goes on: GRID - makes the largest empty board, 70 by 70 (11 pixels a cell),
# and a right click places the start on its cell (1, 1).
click_on grid_minus
click_design 36 36 3
expect_design_pixel 36 36 50,255,20 "a start placed after the dialog"

close_program
echo "PASS"
