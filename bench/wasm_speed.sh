#!/usr/bin/env bash
# The searches natively and compiled to WebAssembly (run in Node.js), side by side: the
# same timing program (search_speed.cpp) built both ways, run in turns, each figure the
# faster of its two runs. Prints a table of microseconds per run and their ratio.
#
#   bench/wasm_speed.sh [--as-page] [BUILD]
#
# BUILD is a build folder configured with the benchmarks (default build/speed, made here
# as a Release build); its search_speed is built if needed. Needs Debian's emscripten and
# Node.js. With --as-page the WebAssembly is also built as the page's is: with exceptions
# and instrumented by Asyncify (every function that may be on the stack when a frame
# ends), the searches left out as web/asyncify-remove.txt lists them.
set -euo pipefail
cd "$(dirname "$0")/.."

as_page=()
if [ "${1:-}" = --as-page ]; then
  as_page=(-fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_REMOVE=@web/asyncify-remove.txt)
  shift
fi
build=${1:-build/speed}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPV_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target search_speed >/dev/null

# Debian's emscripten finds its JavaScript helpers through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
wasm=$build/wasm-speed
mkdir -p "$wasm"
# Optimised as the native build is (CMake's Release is -O3, RelWithDebInfo -O2), assertions
# off, and linked as the page is (web/CMakeLists.txt) in what makes the searches' code:
# Binaryen must not inline the large functions called from one place. Exceptions stay off
# (emscripten's default) unless --as-page: the searches throw none.
case $(awk -F= '/^CMAKE_BUILD_TYPE:/ { print $2 }' "$build/CMakeCache.txt") in
  Release) level=-O3 ;;
  RelWithDebInfo) level=-O2 ;;
  *) echo "$build is neither a Release nor a RelWithDebInfo build" >&2; exit 2 ;;
esac
emcc -std=c++20 "$level" -DNDEBUG -I. -Isubprojects/windowkit/include -Ibench \
  bench/search_speed.cpp Grid.cpp files/SafeFile.cpp Pathfinder.cpp demo_mazes.cpp \
  -sERROR_ON_UNDEFINED_SYMBOLS=0 -sWARN_ON_UNDEFINED_SYMBOLS=0 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 \
  -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=1000 ${as_page[@]+"${as_page[@]}"} \
  -o "$wasm/search_speed.js"

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
for round in 1 2; do
  "$build/bench/search_speed" >"$results/native.$round"
  node --no-experimental-fetch "$wasm/search_speed.js" >"$results/wasm.$round"
done

# Per line: algorithm, board, microseconds, path length.
awk '
  FILENAME ~ /native/ { key = $1 " " $2; if (!(key in native) || $3 < native[key]) native[key] = $3; npath[key] = $4;
                        if (!(key in seen)) { seen[key] = 1; order[++n] = key } }
  FILENAME ~ /wasm/   { key = $1 " " $2; if (!(key in wasm) || $3 < wasm[key]) wasm[key] = $3; wpath[key] = $4 }
  END {
    printf "%-8s %-12s %10s %10s %7s\n", "search", "board", "native_us", "wasm_us", "ratio"
    for (i = 1; i <= n; ++i) {
      key = order[i]; split(key, part, " ")
      note = npath[key] == wpath[key] ? "" : "  (paths differ: " npath[key] " / " wpath[key] ")"
      printf "%-8s %-12s %10.2f %10.2f %7.2f%s\n", part[1], part[2], native[key], wasm[key], wasm[key] / native[key], note
    }
  }' "$results"/native.* "$results"/wasm.*
