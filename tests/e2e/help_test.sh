#!/usr/bin/env bash
# The help in a real window: F1 shows it over the board, and F1, Esc or the "?" button
# closes it again; Esc closing it does not quit. While it is open, a click on the board
# places nothing. C shows the comparison page in the same place, and C or Esc closes it.
# With no page open, Esc still quits, with exit code 0. Points are
# given in the window's design coordinates, so the test holds on a screen where the
# window opens scaled down too.
#   help_test.sh <program> <tools dir> [screen, e.g. 1366x768]
set -euo pipefail
PROGRAM=$1 TOOLS=$2
SCREEN=${3:-1600x1000}
source "$(dirname "$0")/lib.sh"
require_tools

read_layout
start_display
start_program

# A point of the empty 20 by 20 board that the help's text leaves free: the fill of cell
# (11, 0) with the board in view, the help's page colour over it.
BOARD=245,245,245
PAGE=42,42,58
probe() { expect_design_pixel 30 500 "$1" "$2"; }
# The empty cell (14, 6), where a right click would place the start.
CELL_X=300 CELL_Y=600

probe $BOARD "the board at start"
press_key F1
probe $PAGE "the help after F1"
click_design $CELL_X $CELL_Y 3
press_key Escape
sleep 0.3
kill -0 "$APP_PID" 2>/dev/null || fail "Esc closing the help ended the program"
probe $BOARD "the board after Esc"
expect_design_pixel $CELL_X $CELL_Y $BOARD "the cell clicked while the help was open"
echo "F1 shows the help, Esc closes it; the click on it placed nothing"

press_key F1
probe $PAGE "the help after F1"
press_key F1
probe $BOARD "the board after F1 again"
click_on help
probe $PAGE "the help after a click on ?"
click_on help
probe $BOARD "the board after a second click on ?"
echo "F1 and ? open and close it"

press_key c
probe $PAGE "the comparison page after C"
press_key c
probe $BOARD "the board after C again"
press_key c
press_key Escape
sleep 0.3
kill -0 "$APP_PID" 2>/dev/null || fail "Esc closing the comparison page ended the program"
probe $BOARD "the board after Esc over the comparison page"
echo "C opens and closes the comparison page, Esc closes it"

# The program quits on the press: its window is gone before the key is released.
xdotool keydown --window "$WINDOW" Escape
for _ in $(seq 50); do
  kill -0 "$APP_PID" 2>/dev/null || break
  sleep 0.1
done
xdotool keyup Escape
kill -0 "$APP_PID" 2>/dev/null && fail "Esc with no page open did not quit"
status=0
wait "$APP_PID" || status=$?
APP_PID=
[ "$status" -eq 0 ] || fail "the program ended with exit code $status"
echo "PASS"
