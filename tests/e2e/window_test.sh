#!/usr/bin/env bash
# The program opens its window, shows the empty 20 by 20 board, and ends cleanly when the
# window is closed.
#   window_test.sh <program> <tools dir>
set -euo pipefail
PROGRAM=$1 TOOLS=$2
source "$(dirname "$0")/lib.sh"
require_tools
start_display
start_program

geometry=$(xwininfo -id "$WINDOW")
grep -q 'Width: 1500' <<<"$geometry" || fail "window width: $geometry"
grep -q 'Height: 870' <<<"$geometry" || fail "window height: $geometry"

# Cell (0, 0): 41 pixels from (20, 20); its fill inset by 2 and outlined.
expect_pixel 40 40 245,245,245 "fill of an empty cell"
expect_pixel 22 40 130,130,130 "outline of a cell"
expect_pixel 21 40 160,160,160 "gap between cells"
expect_pixel 900 400 160,160,160 "background right of the board"

close_program
echo "PASS"
