#!/usr/bin/env bash
# The installed program, from a scratch root, as a teacher starts it: with a board file,
# in a folder of the teacher's own. It shows the board, saves it back with Ctrl+S and
# saves a picture of the window with F12, needing nothing from the source or build tree.
#   installed_test.sh <build dir> <tools dir>
set -euo pipefail
BUILD=$1 TOOLS=$2
source "$(dirname "$0")/lib.sh"
require_tools

DESTDIR="$WORKDIR/root" cmake --install "$BUILD" --prefix /usr >"$WORKDIR/install.log" ||
  fail "cmake --install failed: $(cat "$WORKDIR/install.log")"
PROGRAM=$WORKDIR/root/usr/bin/pathfinding_visualizer

# The first demo maze: start (0, 0), walls along row 0, end (3, 4).
cp "$(dirname "$0")/demo-maze-1.txt" "$WORKDIR/exercise.txt"

start_display
start_program exercise.txt

# Cells of 166 pixels from (20, 20); the middle of cell (r, c).
cell() { echo "$((20 + 166 * $2 + 83)) $((20 + 166 * $1 + 83))"; }
expect_pixel $(cell 0 0) 50,255,20 "the start"
expect_pixel $(cell 0 2) 245,230,110 "a wall"
expect_pixel $(cell 1 0) 245,245,245 "an empty cell"
expect_pixel $(cell 3 4) 255,50,50 "the end"

# A wall painted on (1, 0), then Ctrl+S writes the board back to the file it came from.
click $(cell 1 0)
expect_pixel $(cell 1 0) 245,230,110 "the wall painted"
xdotool keydown --window "$WINDOW" ctrl; sleep 0.1
press_key s
xdotool keyup --window "$WINDOW" ctrl; sleep 0.2
[ "$(sed -n 3p "$WORKDIR/exercise.txt")" = "1 0 0 0 1" ] ||
  fail "Ctrl+S did not save the board back: $(head -n 6 "$WORKDIR/exercise.txt")"
[ ! -e "$WORKDIR/grid_save.txt" ] || fail "Ctrl+S wrote the save file"

# F12: a picture of the window, 1500 by 870, in the working directory.
press_key F12
picture=$(wait_for_file "$WORKDIR/pathfinding_*.png")
[ -n "$picture" ] || fail "no picture after F12"
[ "$(identify -format '%wx%h' "$picture")" = 1500x870 ] || fail "picture size"
[ "$(convert "$picture" -format '%[fx:int(255*p{103,103}.g)]' info:)" = 255 ] ||
  fail "the picture does not show the start"

close_program
echo "PASS"
