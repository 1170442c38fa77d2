#!/usr/bin/env bash
# A breadth-first search of "Demo Maze: 4" in a real window, held in the user's hand,
# judged from screenshots of the board: paused, it stands still; each Right arrow colours
# one cell; at 64 steps per frame a pause falls after a whole number of frames; STOP and
# Esc put the board back as it was, and Esc does not quit then. Last, closing the window
# during a run ends the program, with exit code 0.
#   run_control_test.sh <program> <tools dir>
set -euo pipefail
PROGRAM=$1 TOOLS=$2
source "$(dirname "$0")/lib.sh"
require_tools

read_layout

# The 85 by 85 board: cells of 9 pixels from (20, 20).
BOARD_CROP=765x765+20+20
VISITED='rgb(75,225,255)'

# Saves the board as the window shows it now.
board_shot() {  # file
  import -window "$WINDOW" "$WORKDIR/window.png"
  convert "$WORKDIR/window.png" -crop "$BOARD_CROP" +repage "$1"
}
# How many pixels of a board picture have the Visited colour.
visited_pixels() {  # file
  convert "$1" -fill black +opaque "$VISITED" -fill white -opaque "$VISITED" \
    -format "%[fx:int(mean*w*h+0.5)]" info:
}
same_picture() {  # file file
  [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}

start_display
start_program

choose dem_mazes 3
sleep 0.5
board_shot "$WORKDIR/before.png"

# Pause: the board stands still while the window goes on drawing.
click_on run
sleep 1
press_key space
sleep 0.3
board_shot "$WORKDIR/paused_a.png"
sleep 0.7
board_shot "$WORKDIR/paused_b.png"
same_picture "$WORKDIR/paused_a.png" "$WORKDIR/paused_b.png" || fail "the board changed while paused"
v0=$(visited_pixels "$WORKDIR/paused_b.png")
[ "$v0" -gt 0 ] || fail "nothing explored before the pause"

# One step is one cell; ten steps are ten.
press_key Right
board_shot "$WORKDIR/step_1.png"
v1=$(visited_pixels "$WORKDIR/step_1.png")
cell=$((v1 - v0))
[ "$cell" -gt 0 ] || fail "a step coloured nothing"
for _ in $(seq 10); do press_key Right; done
board_shot "$WORKDIR/step_11.png"
v11=$(visited_pixels "$WORKDIR/step_11.png")
[ $((v11 - v1)) -eq $((10 * cell)) ] ||
  fail "ten steps coloured $(((v11 - v1) / cell)) cells ($v11 - $v1 pixels, $cell a cell)"
echo "paused, then one step and ten steps: 1 and 10 cells"

# 64 steps a frame: resumed and paused again, a whole number of frames went by.
choose steps_list 3
click_on pause  # it reads RESUME now
sleep 0.3
press_key space
board_shot "$WORKDIR/fast.png"
v_fast=$(visited_pixels "$WORKDIR/fast.png")
fast_cells=$(((v_fast - v11) / cell))
[ "$fast_cells" -gt 0 ] && [ $((fast_cells % 64)) -eq 0 ] ||
  fail "at 64 steps a frame, $fast_cells cells were coloured"
echo "at 64 steps a frame: $fast_cells cells until the pause"

# STOP: the board as before the run.
click_on stop
sleep 0.3
board_shot "$WORKDIR/stopped.png"
same_picture "$WORKDIR/before.png" "$WORKDIR/stopped.png" || fail "STOP did not put the board back"

# Esc during a run stops it too, and does not quit.
choose steps_list 0
click_on run
sleep 0.5
press_key Escape
sleep 0.5
kill -0 "$APP_PID" 2>/dev/null || fail "Esc during a run ended the program"
board_shot "$WORKDIR/escaped.png"
same_picture "$WORKDIR/before.png" "$WORKDIR/escaped.png" || fail "Esc did not put the board back"
echo "STOP and Esc: the board as before the run"

# Closing the window during an animated run: the whole run would take minutes, so ending
# within close_program's patience shows the request obeyed; the time is reported.
click_on run
sleep 1
began=$(date +%s%N)
close_program
echo "closed during a run: ended $((($(date +%s%N) - began) / 1000000)) ms after the request"
echo "PASS"
