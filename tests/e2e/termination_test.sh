#!/usr/bin/env bash
# A request to end reaches the program wherever it is: SIGTERM while an error box is up
# ends the box and the program, exit code 0.
#   termination_test.sh <program> <tools dir>
set -euo pipefail
PROGRAM=$1 TOOLS=$2
source "$(dirname "$0")/lib.sh"
require_tools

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

for signal in TERM; do
  start_program
  click_on generate  # on the empty board: "Må velge start punkt og endepunkt"
  wait_for_box || fail "no error box for GENERATE on the empty board"
  kill -s "$signal" "$APP_PID"
  expect_clean_exit 5 "SIG$signal while the error box is up"
done

echo "PASS"
