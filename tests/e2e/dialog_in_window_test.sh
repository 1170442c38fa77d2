#!/usr/bin/env bash
# Where the system's message box cannot be shown (here: an X server without the core fonts
# SDL's box draws with), an error still reaches the user: the message shows in a box inside
# the program's window. Return dismisses it and the program goes on; a close request while
# it is up ends the program cleanly.
#   dialog_in_window_test.sh <program> <tools dir>
set -euo pipefail
PROGRAM=$1 TOOLS=$2
source "$(dirname "$0")/lib.sh"
require_tools

read_layout
read -r bar_x bar_y bar_colour <<<"${at[error_title_bar]}"

start_display -fp built-ins
start_program

# Waits until the pixel of the box's title bar shows (or, with "not", stops showing) the
# bar's colour.
wait_for_box() {  # [not]
  local now
  for _ in $(seq 30); do
    now=$(pixel "$bar_x" "$bar_y")
    if [ "${1:-}" = not ]; then [ "$now" != "$bar_colour" ] && return 0
    else [ "$now" = "$bar_colour" ] && return 0; fi
    sleep 0.1
  done
  return 1
}

behind=$(pixel "$bar_x" "$bar_y")
[ "$behind" != "$bar_colour" ] || fail "the board already has the colour of the box's title bar"

choose dem_mazes 4
wait_for_box || fail "no error box in the window for \"Demo Maze: 5\" (pixel $(pixel "$bar_x" "$bar_y"))"
[ -z "$(error_dialog)" ] || fail "the system's message box showed after all: this X server has fonts"
grep -q "Demo-labyrint 5 finnes ikke" "$WORKDIR/program.log" ||
  fail "the message is not on the standard error as well: $(cat "$WORKDIR/program.log")"

press_key Return
wait_for_box not || fail "the error box did not go after Return"
expect_pixel "$bar_x" "$bar_y" "$behind" "the board again where the box was"

# The program goes on: it still edits the board.
click 81 81 3
expect_pixel 81 81 50,255,20 "the start placed after the box"

# A close request while the box is up ends the program, with a clean exit.
choose dem_mazes 4
wait_for_box || fail "no error box the second time"
close_program
echo "PASS"
