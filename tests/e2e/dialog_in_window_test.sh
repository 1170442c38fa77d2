#!/usr/bin/env bash
# Under X11 an error shows in a box inside the program's window, the whole Norwegian
# message whatever the locale (here none: LANG and the LC_ variables unset), and on the
# standard error as well. Return dismisses it and the program goes on; a close request
# while it is up ends the program cleanly.
#   dialog_in_window_test.sh <program> <tools dir>
set -euo pipefail
PROGRAM=$1 TOOLS=$2
source "$(dirname "$0")/lib.sh"
require_tools

read_layout
read -r bar_x bar_y bar_colour <<<"${at[error_title_bar]}"

# SDL's own box under X11 would read the message as ASCII in this locale and show "M".
unset LANG LANGUAGE LC_ALL LC_CTYPE LC_MESSAGES
start_display
start_program

behind=$(pixel "$bar_x" "$bar_y")
[ "$behind" != "$bar_colour" ] || fail "the board already has the colour of the box's title bar"

choose dem_mazes 4
wait_for_box || fail "no error box in the window for \"Demo Maze: 5\" (pixel $(pixel "$bar_x" "$bar_y"))"
[ -z "$(error_dialog)" ] || fail "SDL's message box showed, which this locale cuts short"
grep -q "Demo-labyrint 5 finnes ikke" "$WORKDIR/program.log" ||
  fail "the message is not on the standard error as well: $(cat "$WORKDIR/program.log")"

press_key Return
wait_for_box not || fail "the error box did not go after Return"
expect_pixel "$bar_x" "$bar_y" "$behind" "the board again where the box was"

# The program goes on: it still edits the board.
click 81 81 3
expect_pixel 81 81 50,255,20 "the start placed after the box"

# A message beyond ASCII comes whole: GENERATE without an end.
click_on generate
wait_for_box || fail "no error box for GENERATE without an end"
grep -qx "Error: Må velge start punkt og endepunkt" "$WORKDIR/program.log" ||
  fail "the message is not whole on the standard error: $(cat "$WORKDIR/program.log")"
press_key Return
wait_for_box not || fail "the error box did not go after Return"

# A close request while the box is up ends the program, with a clean exit.
choose dem_mazes 4
wait_for_box || fail "no error box the second time"
close_program
echo "PASS"
