#!/usr/bin/env bash
# Started where there is no display, the program says so and ends with exit code 1,
# instead of running unseen for ever.
#   no_display_test.sh <program>
set -euo pipefail
program=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# No X11 display, no Wayland display (not even the default socket in the runtime
# directory), and no video driver asked for.
status=0
(cd "$work" &&
  exec env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER \
    timeout -k 5 60 "$program") >"$work/stdout" 2>"$work/stderr" || status=$?

if [ "$status" -ne 1 ]; then
  echo "FAIL: exit code $status, expected 1 (124 or 137: it went on running without a display)"
  cat "$work/stderr"
  exit 1
fi
grep -q "no display available: " "$work/stderr" || {
  echo "FAIL: no \"no display available: \" message on the standard error:"
  cat "$work/stderr"
  exit 1
}

# A DISPLAY that names a display nobody serves: the message names it.
status=0
(cd "$work" &&
  exec env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER DISPLAY=:79.0 \
    timeout -k 5 60 "$program") >"$work/stdout" 2>"$work/stderr" || status=$?
if [ "$status" -ne 1 ] || ! grep -q 'no display available: could not open the display ":79.0"' "$work/stderr"; then
  echo "FAIL: with DISPLAY=:79.0, exit code $status (expected 1) and on the standard error:"
  cat "$work/stderr"
  exit 1
fi
echo "PASS: $(grep "no display available" "$work/stderr")"
