#!/usr/bin/env bash
# Frame times and the pace of an animated search in a real window, on the renderer SDL
# picks by default (under Xvfb: OpenGL on Mesa's software rasteriser).
#   bench/window_frames.sh <build dir> [--on-my-display] [frames per board] [--no-search] [MAP.map or SCENARIO.scen]
#       e.g. bench/window_frames.sh build/rel
# Given a map or a scenario file, it also opens that (dropped on the window) and measures
# its frame fitted whole and zoomed, and an animated search across it at 64 steps a frame.
# Without --on-my-display it starts its own Xvfb, of 1600 by 1000 where the window has its
# design size, or of the size SCREEN names (SCREEN=1366x768: the window opens scaled down
# to fit); with it, the window opens on $DISPLAY.
# Two runs: the program as it is, presenting with vsync (what a user sees: never more
# than one frame per refresh), then with vsync off (SDL_RENDER_VSYNC=0), which shows what
# a frame itself costs. SDL_RENDER_DRIVER=software in the environment measures SDL's
# software renderer instead.
set -euo pipefail
build=$(cd "$1" && pwd)
shift
own_display=true
if [ "${1:-}" = --on-my-display ]; then
  own_display=false
  shift
fi

program=$build/bench/window_frames
[ -x "$program" ] || { echo "no $program: build the benchmarks first" >&2; exit 1; }

if $own_display; then
  source "$(dirname "$0")/../tests/e2e/lib.sh"
  require_tools
  start_display
fi
[ -n "${DISPLAY:-}" ] || { echo "no display to open the window on" >&2; exit 1; }
unset SDL_VIDEODRIVER

echo "== As the program presents (vsync on)"
"$program" "$@"
echo "== Vsync off: the cost of a frame itself"
SDL_RENDER_VSYNC=0 "$program" "$@"
