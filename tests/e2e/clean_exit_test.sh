#!/usr/bin/env bash
# The program started in a real window and closed, once by the window's close button and
# once by Esc, ends with exit code 0 and with nothing from a sanitizer on its output. In
# the sanitizer build this is where a leak of the program's own at exit, or an error in
# taking the window down, shows.
#   clean_exit_test.sh <program> <tools dir>
set -euo pipefail
PROGRAM=$1 TOOLS=$2
source "$(dirname "$0")/lib.sh"
require_tools

# Mesa's software GL driver, which Xvfb's GLX uses, is unloaded when the display closes at
# the program's end, before the leak check runs. Memory that the driver's own globals still
# pointed to then looks leaked, from frames of a library no longer there, which no
# suppression can name. Loaded ahead of the program the driver stays for the process's
# life, its globals stay readable, and the check sees that memory as reachable. The
# sanitizer's runtime must come first among preloaded libraries. Only the program gets
# them: the X server and its helpers are not built with the sanitizer.
preload=
asan_runtime=$(ldd "$PROGRAM" | awk '/libasan/ { print $3; exit }')
software_driver=$(find /usr/lib -path '*/dri/swrast_dri.so' -print -quit 2>/dev/null || true)
if [ -n "$asan_runtime" ] && [ -n "$software_driver" ]; then
  preload="$asan_runtime $software_driver"
fi
program=$PROGRAM
PROGRAM=env
start() { start_program "LD_PRELOAD=$preload" "$program"; }

# The sanitizer build starts and ends slowly, the more so on a loaded machine.
START_SECONDS=60 END_SECONDS=60
start_display

expect_clean_output() {  # how
  if grep -E 'Sanitizer|runtime error' "$WORKDIR/program.log" >/dev/null; then
    fail "$1: the sanitizer reported: $(cat "$WORKDIR/program.log")"
  fi
}

start
close_program
expect_clean_output "closed by the window's close button"

start
xdotool key --window "$WINDOW" Escape
for _ in $(seq $((END_SECONDS * 10))); do
  kill -0 "$APP_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$APP_PID" 2>/dev/null && fail "Esc between runs did not end the program"
status=0
wait "$APP_PID" || status=$?
APP_PID=
[ "$status" -eq 0 ] || fail "ended by Esc with exit code $status: $(cat "$WORKDIR/program.log")"
expect_clean_output "ended by Esc"
echo "PASS"
