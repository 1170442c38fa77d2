#!/usr/bin/env bash
# Frame times and the pace of an animated search in a real window, on the renderer SDL
# picks by default (under Xvfb: OpenGL on Mesa's software rasteriser).
#   bench/window_frames.sh <build dir> [--on-my-display] [frames per board]
#       e.g. bench/window_frames.sh build/rel
# Without --on-my-display it starts its own Xvfb; with it, it opens the window on $DISPLAY.
# Two runs: the program as it is (presenting with vsync, what a user sees), then with
# vsync off (SDL_RENDER_VSYNC=0), which shows what a frame itself costs.
# SDL_RENDER_DRIVER=software (or opengl, ...) in the environment picks another renderer.
set -euo pipefail
build=$(cd "$1" && pwd)
shift
own_display=true
if [ "${1:-}" = --on-my-display ]; then own_display=false; shift; fi
frames=${1:-200}

program=$build/bench/window_frames
[ -x "$program" ] || { echo "no $program: build the benchmarks first" >&2; exit 1; }

if $own_display; then
  PROGRAM=$program TOOLS=
  source "$(dirname "$0")/../tests/e2e/lib.sh"
  require_tools
  start_display
fi
[ -n "${DISPLAY:-}" ] || { echo "no display: run without --on-my-display" >&2; exit 1; }
unset SDL_VIDEODRIVER

echo "== As the program presents (vsync on)"
"$program" "$frames"
echo "== Vsync off: the cost of a frame itself"
SDL_RENDER_VSYNC=0 "$program" "$frames"
