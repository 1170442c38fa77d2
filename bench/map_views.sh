#!/usr/bin/env bash
# Memory and frames of the views over a run, and of a race of four, on the largest map, in
# a real window under Xvfb (OpenGL on Mesa's software rasteriser), each in a program of its
# own so that each peak is its own:
#   bench/map_views.sh <build dir> [MAP.map]      e.g. bench/map_views.sh build/rel
# Without a map the program writes an open 2048 by 2048 one and opens that.
set -euo pipefail
build=$(cd "$1" && pwd)
shift

program=$build/bench/map_views
[ -x "$program" ] || { echo "no $program: build the benchmarks first" >&2; exit 1; }

source "$(dirname "$0")/../tests/e2e/lib.sh"
require_tools
start_display
unset SDL_VIDEODRIVER

echo "== One run, the views turned on one by one"
"$program" run "$@"
echo "== A race of four"
"$program" race "$@"
