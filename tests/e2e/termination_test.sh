#!/usr/bin/env bash
# A request to end reaches the program wherever it is. SIGTERM while an error box is up
# ends the box and the program, exit code 0. SIGHUP (a closed terminal, an ended session)
# is such a request too, also in the middle of a save: the save is finished or undone, no
# scratch file is left behind, exit code 0.
#   termination_test.sh <program> <tools dir>
set -euo pipefail
PROGRAM=$1 TOOLS=$2
source "$(dirname "$0")/lib.sh"
require_tools
command -v strace >/dev/null || {
  [ "${CI:-}" = true ] && fail "missing strace (install with: scripts/install-deps test)"
  echo "SKIPPED: needs strace (install with: scripts/install-deps test)"
  exit $SKIP
}

read_layout
read -r bar_x bar_y bar_colour <<<"${at[error_title_bar]}"
start_display

expect_clean_exit() {  # seconds what
  for _ in $(seq $(($1 * 10))); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$APP_PID" 2>/dev/null && fail "$2: the program still runs $1 s later"
  local status=0
  wait "$APP_PID" || status=$?
  APP_PID=
  [ "$status" -eq 0 ] || fail "$2: exit code $status, expected 0"
}

for signal in TERM HUP; do
  start_program
  click_on generate  # on the empty board: "Må velge start punkt og endepunkt"
  wait_for_box || fail "no error box for GENERATE on the empty board"
  kill -s "$signal" "$APP_PID"
  expect_clean_exit 5 "SIG$signal while the error box is up"
done

save_with_ctrl_s() {
  xdotool keydown --window "$WINDOW" ctrl; sleep 0.1
  press_key s
  xdotool keyup --window "$WINDOW" ctrl
}

# The board file as Ctrl+S writes it back, edited (a file that still holds the board is
# written back as it was), when nothing interrupts it: a wall painted on the empty cell
# (1, 0) of the 5 by 5 board, 164 pixels a cell from 20.
cp "$(dirname "$0")/demo-maze-1.txt" "$WORKDIR/board.txt"
start_program board.txt
click_design 102 266
save_with_ctrl_s
sleep 0.5
close_program
cp "$WORKDIR/board.txt" "$WORKDIR/saved.txt"
cmp -s "$(dirname "$0")/demo-maze-1.txt" "$WORKDIR/saved.txt" &&
  fail "Ctrl+S left the board file as it was: the test cannot tell a save from none"

# Each write of the program takes three seconds, so that the signal comes in the middle
# of the save; the program runs under strace, its only child.
cp "$(dirname "$0")/demo-maze-1.txt" "$WORKDIR/board.txt"
real_program=$PROGRAM
PROGRAM=strace
start_program -f -qq -o /dev/null -e trace=write -e inject=write:delay_enter=3000000 \
  "$real_program" board.txt
program_pid=$(pgrep -P "$APP_PID" | head -n1)
[ -n "$program_pid" ] || fail "no program under strace"
save_with_ctrl_s
scratch=
for _ in $(seq 50); do
  scratch=$(find "$WORKDIR" -maxdepth 1 -name 'board.txt.saving-*' | head -n1)
  [ -n "$scratch" ] && break
  sleep 0.1
done
[ -n "$scratch" ] || fail "Ctrl+S began no save"
kill -s HUP "$program_pid"
expect_clean_exit 20 "SIGHUP during a save"
leftover=$(find "$WORKDIR" -maxdepth 1 -name 'board.txt.saving-*')
[ -z "$leftover" ] || fail "the scratch file of the save is left behind: $leftover"
# Finished (the whole save) or undone (the file as it was), never half of it.
cmp -s "$WORKDIR/saved.txt" "$WORKDIR/board.txt" ||
  cmp -s "$(dirname "$0")/demo-maze-1.txt" "$WORKDIR/board.txt" ||
  fail "the board file is not whole after the save: $(head -c 300 "$WORKDIR/board.txt")"
echo "PASS"
