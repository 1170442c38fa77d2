#!/usr/bin/env bash
# A map the size of the benchmark's widest game map (1491 by 656) in a real window: opened
# from the command line and shown whole, a pixel less than a cell; zoomed with the wheel
# about the pointer, panned with a middle drag, fitted again with Home; a start and an end
# placed with right clicks and searched, the path drawn through the one gap in a wall; a
# picture taken.
#   big_map_test.sh <program> <tools dir>
set -euo pipefail
PROGRAM=$1 TOOLS=$2
source "$(dirname "$0")/lib.sh"
require_tools
start_display
read_layout

# Open ground with a wall down column 700 from the top to row 599: rows 600 to 655 are the
# way round it.
awk 'BEGIN {
  print "type octile"; print "height 656"; print "width 1491"; print "map"
  for (y = 0; y < 656; y++) {
    row = ""
    for (x = 0; x < 1491; x++) row = row ((x == 700 && y < 600) ? "@" : ".")
    print row
  } }' >"$WORKDIR/wide.map"

SDL_RENDER_DRIVER=software start_program wide.map
wall=245,230,110 open=245,245,245 path=200,100,255 start=50,255,20

# Fitted whole, a cell is 980/1491 of a pixel: design pixel x shows column
# floor((x + 0.5 - 20) * 1491 / 980), and the same for rows.
expect_design_pixel 480 200 $wall "the wall (column 700) fitted"
expect_design_pixel 100 100 $open "open ground fitted"

# Three steps of the wheel over the wall: the wall stays under the pointer.
xdotool mousemove --window "$WINDOW" $(to_window 480 200)
for _ in 1 2 3; do xdotool click 4; sleep 0.15; done
sleep 0.3
expect_design_pixel 480 200 $wall "the wall under the pointer, zoomed"
expect_design_pixel 470 200 $open "open ground beside it, zoomed (cells of 1.3 pixels)"

# A middle drag takes the wall with the pointer.
xdotool mousedown 2
sleep 0.15
xdotool mousemove --window "$WINDOW" $(to_window 430 230)
sleep 0.15
xdotool mousemove --window "$WINDOW" $(to_window 380 260)
sleep 0.15
xdotool mouseup 2
sleep 0.3
expect_design_pixel 380 260 $wall "the wall moved with the pointer"
expect_design_pixel 480 200 $open "open ground where the wall was"

press_key Home
sleep 0.3
expect_design_pixel 480 200 $wall "the wall back in place, fitted"

# Start at (15, 15), end at (15, 1309), on either side of the wall; an instant search.
click_design 30 30 3
click_design 880 30 3
expect_design_pixel 30 30 $start "the start"
click_on instant
press_key Return
sleep 1
# Row 600, column 700: the shortest way round goes through the gap's first row.
expect_design_pixel 480 414 $path "the path through the gap"

press_key F12
picture=$(wait_for_file "$WORKDIR/pathfinding_*.png")
[ -n "$picture" ] || fail "F12 saved no picture"
[ "$(identify -format '%w %h' "$picture")" = "1500 870" ] || fail "the picture is not 1500 by 870"

close_program
echo "PASS"
