#!/usr/bin/env bash
# The program opens its window, shows the empty 20 by 20 board, and ends cleanly when the
# window is closed. On a screen with room for it the window has its design size at
# (50, 50), and shows exactly the pixels of the frame the same build draws unscaled
# (headless, on SDL's software renderer, which the window uses here too so that the two
# draw their text alike).
#   window_test.sh <program> <tools dir>
set -euo pipefail
PROGRAM=$1 TOOLS=$2
source "$(dirname "$0")/lib.sh"
require_tools
start_display
SDL_RENDER_DRIVER=software start_program

[ "$WIN_W $WIN_H" = "1500 870" ] || fail "window size: $WIN_W by $WIN_H"
[ "$WIN_X $WIN_Y" = "50 50" ] || fail "window place: $WIN_X, $WIN_Y"

"$TOOLS/layout_probe" --first-frame "$WORKDIR/unscaled.png" 2>/dev/null ||
  fail "the layout probe drew no frame"
import -window "$WINDOW" "$WORKDIR/window.png"
differing=$(compare -metric AE "$WORKDIR/unscaled.png" "$WORKDIR/window.png" null: 2>&1) || true
[ "$differing" = 0 ] ||
  fail "$differing pixels of the window differ from the frame drawn unscaled"

# Cell (0, 0): 41 pixels from (20, 20); its fill inset by 2 and outlined.
expect_pixel 40 40 245,245,245 "fill of an empty cell"
expect_pixel 22 40 130,130,130 "outline of a cell"
expect_pixel 21 40 160,160,160 "gap between cells"
expect_pixel 900 400 160,160,160 "background right of the board"

close_program
echo "PASS"
