#!/usr/bin/env bash
# The pixel tests of the kit's drawing and of the board, run again in a real X window on
# each renderer SDL may draw with there: its default (OpenGL; under Xvfb on Mesa's
# software rasteriser) and its software renderer. Every frame must show exactly the
# pixels worked out from the drawing rules, as it does headless.
#   renderers_test.sh <kit test program> <grid test program>
set -euo pipefail
KIT_TESTS=$1 GRID_TESTS=$2
source "$(dirname "$0")/lib.sh"
require_tools
start_display

# renderer to ask for (empty: SDL's own choice), and the back end the kit must report
for case in ":x11 opengl" "software:x11 software"; do
  renderer=${case%%:*} expected=${case#*:}
  echo "== $expected"
  run() {
    if [ -n "$renderer" ]; then
      SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=$renderer PV_EXPECTED_GRAPHICS=$expected "$@"
    else
      SDL_VIDEODRIVER=x11 PV_EXPECTED_GRAPHICS=$expected "$@"
    fi
  }
  run "$KIT_TESTS" --gtest_brief=1 --gtest_filter='DrawingTest.*:*GraphicsBackEnd*' ||
    fail "the kit's drawing on $expected"
  run "$GRID_TESTS" --gtest_brief=1 --gtest_filter='DrawnBoard.*' || fail "the board on $expected"
done
echo "PASS"
