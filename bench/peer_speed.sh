#!/usr/bin/env bash
# Our A* (octile) and Jump Point Search beside the peer library's (npm "pathfinding"), per
# problem of each benchmark scenario file, under the benchmark's rule (eight moves, no
# corner cutting):
#   bench/peer_speed.sh FOLDER [BUILD] [PROBLEMS]
# FOLDER holds the .scen files, with their maps beside them or in a "maps" folder next to
# theirs. BUILD is a Release build folder with the program (default build/rel). Each file is
# cut to PROBLEMS problems (default 200) spread evenly over it, the start apart from the
# goal, so that the peer's share of a large map ends in minutes. Needs Node.js and npm.
#
# Both sides run the same problems three times, in turn, and each side's fastest round
# counts: the one least disturbed by other work on the machine. The peer's searches mark
# the grid they run on, so it asks for a fresh copy of the grid per search; its time per
# problem is given with the copy (what a problem costs) and without it (the search alone).
set -euo pipefail

if [ $# -lt 1 ] || [ ! -d "$1" ]; then
  sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
folder=$1
build=${2:-build/rel}
per_file=${3:-200}
program=$build/pathfinding_visualizer
[ -x "$program" ] || { echo "no program at $program: build it first" >&2; exit 2; }
command -v node >/dev/null && command -v npm >/dev/null || { echo "Node.js and npm are needed" >&2; exit 2; }

peer=$(cd "$build" && pwd)/peer-speed
if [ ! -d "$peer/node_modules/pathfinding" ]; then
  mkdir -p "$peer"
  cp "$here/../tests/peer/package.json" "$peer/"
  (cd "$peer" && npm install --no-audit --no-fund --loglevel=error >/dev/null)
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The fastest of three numbers.
fastest() { printf '%s\n' "$@" | sort -g | head -1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }

printf '%-22s %8s | %9s %9s %9s %6s | %9s %9s %9s %6s | %8s\n' map problems \
  'A* us' 'peer' 'peer srch' 'peer/x' 'JPS us' 'peer' 'peer srch' 'peer/x' 'A*/JPS'
while IFS= read -r -d '' scenario; do
  name=$(basename "$scenario" .scen)
  map=$(dirname "$scenario")/$name
  [ -f "$map" ] || map=$(dirname "$scenario")/../maps/$name
  # The problems kept: evenly spread, none whose start is its goal.
  subset=$work/$name.scen
  awk -F'[ \t]+' 'NR > 1 && NF >= 9 && !($5 == $7 && $6 == $8)' "$scenario" >"$work/all"
  total=$(wc -l <"$work/all")
  { echo "version 1"; awk -v n="$total" -v k="$per_file" 'n <= k || (NR - 1) % int(n / k) == 0' "$work/all" | head -n "$per_file"; } >"$subset"
  problems=$(($(wc -l <"$subset") - 1))

  ours_astar=() ours_jps=() peer_astar=() peer_astar_search=() peer_jps=() peer_jps_search=()
  for round in 1 2 3; do
    out=$("$program" --scenarios "$subset" --map "$map" --algorithm 'A*' --algorithm JPS --csv)
    ours_astar+=("$(echo "$out" | awk -F, '$1 == "A*" { print $5 }')")
    ours_jps+=("$(echo "$out" | awk -F, '$1 == "JPS" { print $5 }')")
    read -r _ matched whole search < <(node "$here/peer_scenarios.js" "$peer/node_modules" "$map" "$subset" astar)
    peer_astar+=("$whole") peer_astar_search+=("$search")
    [ "$matched" = "$problems" ] || echo "note: the peer's A* matched $matched of $problems on $name" >&2
    read -r _ matched whole search < <(node "$here/peer_scenarios.js" "$peer/node_modules" "$map" "$subset" jps)
    peer_jps+=("$whole") peer_jps_search+=("$search")
    [ "$matched" = "$problems" ] || echo "note: the peer's JPS matched $matched of $problems on $name" >&2
  done
  a=$(fastest "${ours_astar[@]}") pa=$(fastest "${peer_astar[@]}") pas=$(fastest "${peer_astar_search[@]}")
  j=$(fastest "${ours_jps[@]}") pj=$(fastest "${peer_jps[@]}") pjs=$(fastest "${peer_jps_search[@]}")
  printf '%-22s %8s | %9s %9s %9s %6s | %9s %9s %9s %6s | %8s\n' "$name" "$problems" \
    "$a" "$pa" "$pas" "$(ratio "$pa" "$a")" "$j" "$pj" "$pjs" "$(ratio "$pj" "$j")" "$(ratio "$a" "$j")"
done < <(find "$folder" -name '*.scen' -print0 | sort -z)
echo "us: mean microseconds per problem; peer: with the fresh grid copy it needs per search;"
echo "peer srch: its search alone; peer/x: peer (with copy) over ours; A*/JPS: our A* over our JPS"
