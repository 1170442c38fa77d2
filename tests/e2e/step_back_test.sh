#!/usr/bin/env bash
# Stepping back in a real window: a breadth-first run started held with the Right arrow,
# taken four steps forward, then two back: the board on the screen is the board it showed
# two steps earlier, pixel for pixel; forward again, the board of the later step.
#   step_back_test.sh <program> <tools dir>
set -euo pipefail
PROGRAM=$1 TOOLS=$2
source "$(dirname "$0")/lib.sh"
require_tools

# A 20 by 20 board: the start at (9, 9), the end at (15, 15), open ground.
write_board "$WORKDIR/board.txt" 9,9=2 15,15=3

# The board area as the window shows it now, into a file of its own.
board_shot() {  # name
  sleep 0.3
  import -window "$WINDOW" "$WORKDIR/window.png"
  read -r x y < <(to_window 20 20)
  convert "$WORKDIR/window.png" -crop "980x830+$x+$y" +repage "$WORKDIR/$1.png"
}
differing_pixels() {  # name name
  compare -metric AE "$WORKDIR/$1.png" "$WORKDIR/$2.png" null: 2>&1 || true
}

start_display
start_program board.txt

press_key Right  # the run begins, held before its first step
board_shot step0
for step in 1 2 3 4; do
  press_key Right
  board_shot "step$step"
done
[ "$(differing_pixels step2 step4)" != 0 ] || fail "four steps forward changed nothing on the board"

press_key Left
press_key Left
board_shot back2
[ "$(differing_pixels back2 step2)" = 0 ] ||
  fail "two steps back from step 4 do not show step 2: $(differing_pixels back2 step2) pixels differ"
echo "two steps back showed the board of step 2"

press_key Left
press_key Left
board_shot back0
[ "$(differing_pixels back0 step0)" = 0 ] || fail "back at step 0, the board differs from the run's start"
press_key Left
board_shot still0
[ "$(differing_pixels still0 step0)" = 0 ] || fail "a step back from step 0 changed the board"

for _ in 1 2 3; do press_key Right; done
board_shot forward3
[ "$(differing_pixels forward3 step3)" = 0 ] || fail "forward again to step 3 differs from step 3"
echo "back to the start and forward again: the same boards"
