#!/usr/bin/env bash
# The window resized while an animated search runs: the run goes on, each frame shows the
# design at the new size (centred, the margin in the background colour, the board in the
# palette's colours alone: no cell stretched or blurred), and it ends with its path at the
# design size again.
#   resize_test.sh <program> <tools dir>
set -euo pipefail
PROGRAM=$1 TOOLS=$2
source "$(dirname "$0")/lib.sh"
require_tools

read_layout
start_display
start_program

BACKGROUND=160,160,160
# The board's colours: empty, wall, start, end, visited, path, background, outline.
PALETTE="245,245,245 245,230,110 50,255,20 255,50,50 75,225,255 200,100,255 160,160,160 130,130,130"
VISITED='rgb(75,225,255)' PATH_COLOUR='rgb(200,100,255)'

# The 85 by 85 board (9 pixels a cell from 20) as the window shows it now.
board_shot() {  # file
  local x0 y0 x1 y1
  read -r x0 y0 <<<"$(to_window 20 20)"
  read -r x1 y1 <<<"$(to_window 785 785)"
  import -window "$WINDOW" "$WORKDIR/window.png"
  convert "$WORKDIR/window.png" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage "$1"
}
pixels_of() {  # file colour
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" \
    -format "%[fx:int(mean*w*h+0.5)]" info:
}
only_palette_colours() {  # file
  local colour
  while read -r colour; do
    [[ " $PALETTE " == *" $colour "* ]] || fail "the board shows $colour, no colour of its own"
  done < <(convert "$1" -format '%c' histogram:info:- |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1,\2,\3/p')
}
resize_to() {  # width height
  xdotool windowsize "$WINDOW" "$1" "$2"
  sleep 0.5
  read_window_geometry
  [ "$WIN_W $WIN_H" = "$1 $2" ] || fail "the window is $WIN_W by $WIN_H, not $1 by $2"
}

choose dem_mazes 3
sleep 0.3
click_on run
sleep 1

# Smaller and of another shape: margins above and below the design.
resize_to 1000 600
expect_pixel 500 2 "$BACKGROUND" "the margin above the design"
expect_pixel 500 597 "$BACKGROUND" "the margin below the design"
board_shot "$WORKDIR/small_a.png"
sleep 0.7
board_shot "$WORKDIR/small_b.png"
only_palette_colours "$WORKDIR/small_b.png"
a=$(pixels_of "$WORKDIR/small_a.png" "$VISITED")
b=$(pixels_of "$WORKDIR/small_b.png" "$VISITED")
[ "$a" -gt 0 ] && [ "$b" -gt "$a" ] ||
  fail "the run stood still after the resize ($a, then $b explored pixels)"

# Larger than the design, wider than its shape: margins left and right.
resize_to 1590 900
expect_pixel 3 450 "$BACKGROUND" "the margin left of the design"
board_shot "$WORKDIR/large.png"
only_palette_colours "$WORKDIR/large.png"

# Back at the design size, 64 steps a frame finish the run.
resize_to 1500 870
choose steps_list 3
for _ in $(seq 100); do
  board_shot "$WORKDIR/end.png"
  [ "$(pixels_of "$WORKDIR/end.png" "$PATH_COLOUR")" -gt 0 ] && break
  sleep 0.3
done
[ "$(pixels_of "$WORKDIR/end.png" "$PATH_COLOUR")" -gt 0 ] || fail "the run never drew its path"
only_palette_colours "$WORKDIR/end.png"

close_program
echo "PASS"
