#!/usr/bin/env bash
# The command line of the real program, where there is no display: the forms that need no
# window work, with their exit codes and streams.
#   command_line_test.sh <program>
set -euo pipefail
program=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# The first demo maze, as SAVE writes it.
cp "$(dirname "$0")/demo-maze-1.txt" "$work/maze.txt"
# Two maps of the grid benchmark, laid out as its folders are.
benchmarks=$(dirname "$0")/../data/benchmarks
mkdir "$work/maps" "$work/scenarios"
cp "$benchmarks/maps/den201d.map" "$benchmarks/maps/lak505d.map" "$work/maps/"
cp "$benchmarks/scenarios/den201d.map.scen" "$work/scenarios/"
# Line 2 of den201d claims 3 where the way is 2 long.
sed '2s/\t2$/\t3/' "$benchmarks/scenarios/den201d.map.scen" >"$work/scenarios/wrong.scen"
printf '4 10\n' >"$work/wide.txt"

# Runs the program with no display at all; sets status, out and err.
run() {
  status=0
  (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER \
    timeout -k 5 60 "$program" "$@") >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

expect() {  # status, what, then the arguments
  local want=$1 what=$2
  shift 2
  run "$@"
  [ "$status" -eq "$want" ] || fail "$what: exit code $status, expected $want; stderr: $err"
}

expect 0 "--compare" --compare maze.txt
# The header, then a row per algorithm in the window's order, the first four first.
[ "$(cut -d' ' -f1 <<<"$out" | head -n5 | tr '\n' ' ')" = "Algorithm BFS Greedy A* Random " ] ||
  fail "--compare printed: $out"
grep -Eq '^BFS +9 +12 +shortest +[0-9]+$' <<<"$out" || fail "--compare printed: $out"
[ -z "$err" ] || fail "--compare wrote to stderr: $err"

expect 0 "--compare --csv" --compare maze.txt --csv
head -n1 <<<"$out" | grep -qx 'Algorithm,Path,Explored,vs. shortest,Time µs' || fail "CSV: $out"
grep -Eq '^A\*,9,10,shortest,[0-9]+$' <<<"$out" || fail "CSV: $out"

expect 1 "--compare of a missing file" --compare missing.txt
[ "$err" = "Kan ikke åpne filen: missing.txt" ] || fail "stderr: $err"
[ -z "$out" ] || fail "stdout: $out"

expect 1 "--compare of a refused file" --compare wide.txt
[ "$err" = "Filen inneholder dimensjoner utenfor tillatt område: 4x10" ] || fail "stderr: $err"

expect 0 "--compare of a map" --compare maps/den201d.map
grep -Eq '^JPS +[0-9]+ +[0-9]+ +shortest +[0-9]+$' <<<"$out" || fail "--compare of a map printed: $out"

expect 1 "--compare of a map too large for the board" --compare maps/lak505d.map
grep -q '^maps/lak505d.map: the map is 194 x 195; --compare takes maps of up to 70' <<<"$err" ||
  fail "stderr: $err"

# A maze the program generates, without a file: the same options print the same table.
expect 0 "--compare --generate" --compare --generate braided --seed 3 --size 30 --csv
grep -Eq '^BFS,[0-9]+,[0-9]+,shortest,[0-9]+$' <<<"$out" || fail "--compare --generate printed: $out"
[ -z "$err" ] || fail "--compare --generate wrote to stderr: $err"
first=$(cut -d, -f1-4 <<<"$out")
expect 0 "--compare --generate again" --compare --generate braided --seed 3 --size 30 --csv
[ "$(cut -d, -f1-4 <<<"$out")" = "$first" ] || fail "the same seed printed another table: $out"
expect 2 "--generate with a size off the board's" --compare --generate rooms --size 80
grep -q -- "--size takes a whole number from 5 to 70, not '80'" <<<"$err" || fail "stderr: $err"

# The exit codes of the benchmark's scenario files: every optimal length matched, one
# missed, a file refused, a command line not understood.
expect 0 "--scenarios" --scenarios scenarios/den201d.map.scen
for algorithm in 'A\*' Dijkstra 'Bidirectional Dijkstra' JPS; do
  grep -Eq "^$algorithm +110 +110 +[0-9]+\.[0-9] +[0-9]+\.[0-9]$" <<<"$out" || fail "--scenarios printed: $out"
done
[ -z "$err" ] || fail "--scenarios wrote to stderr: $err"

expect 1 "--scenarios with a wrong optimal length" --scenarios scenarios/wrong.scen --map maps/den201d.map \
  --algorithm jps --csv
head -n1 <<<"$out" | grep -qx 'Algorithm,Problems,Matched,Mean explored,Mean time µs' || fail "CSV: $out"
grep -Eq '^JPS,110,109,' <<<"$out" || fail "CSV: $out"
grep -qx 'JPS,2,3,2,-1' <<<"$out" || fail "the mismatch: $out"

expect 1 "--scenarios of a malformed file" --scenarios maps/den201d.map
[ "$err" = "maps/den201d.map, line 1: expected 'version 1', found 'type octile'" ] || fail "stderr: $err"
[ -z "$out" ] || fail "stdout: $out"

expect 2 "--scenarios without a file" --scenarios
grep -q "^pathfinding_visualizer: --scenarios needs a scenario file" <<<"$err" || fail "stderr: $err"
expect 2 "--algorithm unknown" --scenarios scenarios/den201d.map.scen --algorithm Astar
grep -q "unknown algorithm 'Astar'" <<<"$err" || fail "stderr: $err"

expect 0 "--help" --help
grep -q '^Usage: pathfinding_visualizer' <<<"$out" || fail "--help printed: $out"

expect 0 "--version" --version
grep -Eqx 'pathfinding_visualizer [0-9]+\.[0-9]+\.[0-9]+' <<<"$out" || fail "--version: $out"

expect 2 "an unknown option" --bogus
grep -q "unknown option '--bogus'" <<<"$err" || fail "stderr: $err"
grep -q '^Usage:' <<<"$err" || fail "no usage on stderr: $err"
[ -z "$out" ] || fail "stdout: $out"

# "--" ends the options, also after --compare; --compare without a file is a misuse.
cp "$work/maze.txt" "$work/-lead.txt"
expect 0 "--compare -- -lead.txt" --compare -- -lead.txt
grep -Eq '^BFS +9 +12 +shortest +[0-9]+$' <<<"$out" || fail "--compare -- -lead.txt printed: $out"
expect 2 "--compare --csv without a file" --compare --csv
grep -q -- "--compare needs a board file" <<<"$err" || fail "stderr: $err"

# Output that cannot be written (a full disk, a closed standard output) is no success.
for form in "--help" "--version" "--compare maze.txt" "--scenarios scenarios/den201d.map.scen" \
  "--scenarios scenarios/den201d.map.scen --csv"; do
  for sink in full closed; do
    status=0
    # shellcheck disable=SC2086
    if [ $sink = full ]; then
      (cd "$work" && exec env -u DISPLAY timeout -k 5 60 "$program" $form) >/dev/full 2>"$work/err" || status=$?
    else
      (cd "$work" && exec env -u DISPLAY timeout -k 5 60 "$program" $form) >&- 2>"$work/err" || status=$?
    fi
    [ "$status" -eq 1 ] || fail "$form with the standard output $sink: exit code $status, expected 1"
    grep -q "could not write to the standard output" "$work/err" ||
      fail "$form with the standard output $sink: stderr: $(cat "$work/err")"
  done
done

echo "PASS"
