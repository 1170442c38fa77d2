# Shared by the end-to-end tests: a virtual X display, the real program in it, and the
# user's mouse and keys through xdotool. Source it; it cleans up on exit.
#   PROGRAM      the program to start
#   TOOLS        the directory of the helper programs (close_window, layout_probe, check_save)
#   SCREEN       the virtual screen's size (default 1600x1000, where the window opens at its
#                design size); set it before start_display

SKIP=77
TITLE='Pathfinding Visualizer'
SCREEN=${SCREEN:-1600x1000}
# The size the program draws in; the window shows it scaled to its own size.
DESIGN_WIDTH=1500 DESIGN_HEIGHT=870

fail() { echo "FAIL: $*" >&2; exit 1; }

# Where the tools for a real display are missing the test is skipped, except in CI,
# where the test command installs them and their absence is a fault.
require_tools() {
  local missing=()
  for tool in Xvfb xdotool xwininfo import convert; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    [ "${CI:-}" = true ] && fail "missing ${missing[*]} (install with: scripts/install-deps test)"
    echo "SKIPPED: the end-to-end tests need ${missing[*]} (install with: scripts/install-deps test)"
    exit $SKIP
  fi
}

WORKDIR=$(mktemp -d)
XVFB_PID=
APP_PID=
# Runs on every exit, also after a failure: a kill that finds its process gone already
# must not end it before the display and the scratch directory are gone too.
cleanup() {
  if [ -n "$APP_PID" ]; then kill -9 "$APP_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$WORKDIR"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it out once it accepts clients, so
# that tests running at the same time (or a server still shutting down) never share one.
# -noreset: the server stays as it is when its last client (the readiness check) leaves,
# instead of resetting just as the program connects.
start_display() {  # [further Xvfb options]
  Xvfb -displayfd 3 -noreset -screen 0 "${SCREEN}x24" -nolisten tcp "$@" \
    3>"$WORKDIR/display" >"$WORKDIR/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    grep -qx '[0-9][0-9]*' "$WORKDIR/display" 2>/dev/null && break
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb ended at start: $(cat "$WORKDIR/xvfb.log")"
    sleep 0.1
  done
  grep -qx '[0-9][0-9]*' "$WORKDIR/display" || fail "no X display could be started"
  export DISPLAY=":$(cat "$WORKDIR/display")"
  xwininfo -root >/dev/null || fail "the X display $DISPLAY does not answer"
}

# The places of the widgets, as the program's own kit lays them out (see layout_probe),
# in the array `at`: at[run] is "x y", for one.
declare -A at
read_layout() {
  local name rest
  while read -r name rest; do at[$name]=$rest; done < <("$TOOLS/layout_probe")
  [ -n "${at[run]:-}" ] || fail "the layout probe printed no layout"
}
click_on() { click $(to_window ${at[$1]}); }
choose() {  # list option
  click_on "$1"
  sleep 0.2
  click_on "$1_option_$2"
}

x_server_state() {
  if xwininfo -root >/dev/null 2>&1; then echo "the X server on $DISPLAY answers"
  else echo "the X server on $DISPLAY does not answer"; fi
}

# Starts the program in the working directory, with the arguments given, and waits for
# its window, START_SECONDS at most (default 10).
start_program() {
  (cd "$WORKDIR" && exec "$PROGRAM" "$@") >"$WORKDIR/program.log" 2>&1 &
  APP_PID=$!
  for _ in $(seq $((${START_SECONDS:-10} * 10))); do
    WINDOW=$(xdotool search --name "^$TITLE\$" 2>/dev/null | head -n1) && [ -n "$WINDOW" ] && break
    kill -0 "$APP_PID" 2>/dev/null ||
      fail "the program ended at start ($(x_server_state)): $(cat "$WORKDIR/program.log")"
    sleep 0.1
  done
  [ -n "${WINDOW:-}" ] || fail "no window titled '$TITLE'"
  sleep 0.5  # a few frames, so the first one is on screen
  # The window first found may have been replaced while the renderer was set up (seen
  # once under load as "Bad Drawable"): ask for it by its title again.
  WINDOW=$(xdotool search --name "^$TITLE\$" 2>/dev/null | tail -n1)
  [ -n "$WINDOW" ] || fail "the window titled '$TITLE' went away ($(x_server_state))"
  read_window_geometry
}

# The window's place and size on the screen: WIN_X, WIN_Y, WIN_W, WIN_H.
read_window_geometry() {
  local geometry
  geometry=$(xwininfo -id "$WINDOW")
  WIN_X=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$geometry")
  WIN_Y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$geometry")
  WIN_W=$(awk '/Width:/ { print $NF }' <<<"$geometry")
  WIN_H=$(awk '/Height:/ { print $NF }' <<<"$geometry")
}

# Where a point of the design shows in the window as it is now: the design at the largest
# scale that fits, centred; the middle of the design pixel. Worked out here on its own,
# apart from the program's mapping, so that the two check each other.
to_window() {  # x y  ->  "x y"
  awk -v x="$1" -v y="$2" -v w="$WIN_W" -v h="$WIN_H" \
      -v dw="$DESIGN_WIDTH" -v dh="$DESIGN_HEIGHT" 'BEGIN {
    s = w / dw; if (h / dh < s) s = h / dh
    ox = int((w - int(dw * s + 0.5)) / 2); oy = int((h - int(dh * s + 0.5)) / 2)
    printf "%d %d\n", ox + int((x + 0.5) * s), oy + int((y + 0.5) * s) }'
}

# Clicks and pixels at design points.
click_design() {  # x y [button]
  click $(to_window "$1" "$2") ${3:-}
}
expect_design_pixel() {  # x y r,g,b what
  expect_pixel $(to_window "$1" "$2") "$3" "$4"
}

# The colour of a pixel of the program's window, as "r,g,b".
pixel() {
  import -window "$WINDOW" "$WORKDIR/shot.png"
  convert "$WORKDIR/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}

# Waits up to ten seconds for the pixel to show the colour: on a loaded machine a frame,
# a search or a repaint may come late, and a pixel that is right at once costs no wait.
expect_pixel() {
  local got
  for _ in $(seq 50); do
    got=$(pixel "$1" "$2")
    [ "$got" = "$3" ] && return 0
    sleep 0.2
  done
  fail "pixel ($1, $2) is $got, expected $3 ($4)"
}

# Prints the first file the glob names once one exists, waiting up to ten seconds (a
# picture is written after the frame it shows); nothing if none came.
wait_for_file() {  # glob
  local found
  for _ in $(seq 50); do
    found=$(compgen -G "$1" | head -n1) || true
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
}

# Presses long enough for a program that polls once per frame to see it.
click() {  # x y [button]
  xdotool mousemove --window "$WINDOW" "$1" "$2"
  sleep 0.05
  xdotool mousedown "${3:-1}"
  sleep 0.1
  xdotool mouseup "${3:-1}"
  sleep 0.15
}

press_key() {
  xdotool keydown --window "$WINDOW" "$1"
  sleep 0.1
  xdotool keyup --window "$WINDOW" "$1"
  sleep 0.15
}

# Waits until the pixel of the in-window error box's title bar shows (or, with "not",
# stops showing) the bar's colour; needs bar_x, bar_y and bar_colour from the layout.
wait_for_box() {  # [not]
  local now
  for _ in $(seq 30); do
    now=$(pixel "$bar_x" "$bar_y")
    if [ "${1:-}" = not ]; then [ "$now" != "$bar_colour" ] && return 0
    else [ "$now" = "$bar_colour" ] && return 0; fi
    sleep 0.1
  done
  return 1
}

# The window of an error dialog, if one is open (xdotool does not find it by name).
error_dialog() {
  xwininfo -root -tree | awk '/"Error"/ { print $1; exit }'
}

# Asks the window to close as a window manager would, and checks a clean exit within
# END_SECONDS (default 10).
close_program() {
  "$TOOLS/close_window" "$WINDOW" || fail "could not send the close request"
  local status=0
  for _ in $(seq $((${END_SECONDS:-10} * 10))); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end after the close request"
  wait "$APP_PID" || status=$?
  APP_PID=
  [ "$status" -eq 0 ] || fail "the program ended with exit code $status: $(tail -n 40 "$WORKDIR/program.log")"
}

# Writes a 20 by 20 board file of open ground with the cells named as ROW,COL=STATE
# (1 a wall, 2 the start, 3 the end).
write_board() {  # file cell=state...
  local file=$1
  shift
  declare -A cell_state=()
  local entry
  for entry in "$@"; do cell_state[${entry%=*}]=${entry#*=}; done
  {
    echo "20 20"
    local r c row
    for r in $(seq 0 19); do
      row=()
      for c in $(seq 0 19); do row+=("${cell_state[$r,$c]:-0}"); done
      echo "${row[*]}"
    done
  } >"$file"
}
