// Cross-checks our breadth-first and A* searches against an independent implementation
// (the npm package "pathfinding"): on random boards of several sizes and wall densities,
// and on the boards our benchmarks measure, all three must agree on the length of the
// shortest path, and on there being none.
// Also times both sides on the same boards and prints the ratio: over the random boards,
// and per kind of board (open, random walls, maze) over the benchmarks' boards, there also
// against our floor: the same exploration done as plainly as it can be.
//   node cross_check.js <node_modules dir> <peer_finder program>
'use strict';

const { spawnSync } = require('child_process');
const path = require('path');

const PF = require(path.join(process.argv[2], 'pathfinding'));
const ourFinder = process.argv[3];

const SIZES = [10, 20, 35, 50, 70];
const DENSITIES = [0, 0.1, 0.2, 0.3, 0.4];
const BOARDS_PER_CASE = 4;
// Each side is timed in rounds of REPETITIONS runs, and its fastest round counts: the one
// least disturbed by other work on the machine.
const REPETITIONS = 20;
const ROUNDS = 5;
const KINDS = { open: 'open', walls: 'random walls', maze: 'maze' };

// A small seeded generator (mulberry32), so that every run checks the same boards.
function generator(seed) {
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function makeBoards() {
  const random = generator(4102);
  const boards = [];
  for (const size of SIZES) {
    for (const density of DENSITIES) {
      for (let k = 0; k < BOARDS_PER_CASE; k++) {
        const walls = Array.from({ length: size }, () =>
          Array.from({ length: size }, () => random() < density));
        const cell = () => [Math.floor(random() * size), Math.floor(random() * size)];
        let start = cell();
        let end = cell();
        while (end[0] === start[0] && end[1] === start[1]) end = cell();
        walls[start[0]][start[1]] = false;
        walls[end[0]][end[1]] = false;
        boards.push({ size, density, walls, start, end, kind: density === 0 ? 'open' : 'walls' });
      }
    }
  }
  return boards;
}

// The boards our benchmarks measure, as peer_finder prints them: a line "name kind", a
// line "size size sr sc er ec", then one line per row.
function benchmarkBoards() {
  const printed = spawnSync(ourFinder, ['--benchmark-boards'], { encoding: 'utf8', maxBuffer: 1 << 26 });
  if (printed.status !== 0) {
    console.error(`peer_finder --benchmark-boards failed (${printed.status}): ${printed.stderr}`);
    process.exit(1);
  }
  const lines = printed.stdout.trim().split('\n');
  const boards = [];
  for (let i = 0; i < lines.length;) {
    const [name, kind] = lines[i++].split(' ');
    const [size, , sr, sc, er, ec] = lines[i++].split(' ').map(Number);
    const walls = lines.slice(i, i + size).map((row) => Array.from(row, (c) => c === '#'));
    i += size;
    boards.push({ size, density: null, walls, start: [sr, sc], end: [er, ec], kind, name });
  }
  return boards;
}

// The peer's moves (-1 for no path) and microseconds per run, on fresh grids.
function peer(board, Finder) {
  const matrix = board.walls.map((row) => row.map((wall) => (wall ? 1 : 0)));
  const grid = new PF.Grid(matrix);
  const finder = new Finder();
  let moves = -1;
  let micros = Infinity;
  for (let round = 0; round < ROUNDS; round++) {
    const begin = process.hrtime.bigint();
    for (let i = 0; i < REPETITIONS; i++) {
      // (x, y) is (column, row) for the peer.
      const found = finder.findPath(board.start[1], board.start[0], board.end[1], board.end[0], grid.clone());
      moves = found.length === 0 ? -1 : found.length - 1;
    }
    micros = Math.min(micros, Number(process.hrtime.bigint() - begin) / 1000 / REPETITIONS);
  }
  return { moves, micros };
}

const boards = makeBoards().concat(benchmarkBoards());
const input = boards.map((b) =>
  [`${b.size} ${b.size} ${b.start[0]} ${b.start[1]} ${b.end[0]} ${b.end[1]}`,
   ...b.walls.map((row) => row.map((wall) => (wall ? '#' : '.')).join(''))].join('\n')).join('\n');
const ours = spawnSync(ourFinder, [], { input, encoding: 'utf8', maxBuffer: 1 << 26 });
if (ours.status !== 0) {
  console.error(`peer_finder failed (${ours.status}): ${ours.stderr}`);
  process.exit(1);
}
const lines = ours.stdout.trim().split('\n');
if (lines.length !== boards.length) {
  console.error(`peer_finder answered ${lines.length} boards of ${boards.length}`);
  process.exit(1);
}

// Both sides' times summed over a group of boards, and our floors'.
function newTally() {
  return { boards: [], ourBfs: 0, ourAstar: 0, peerBfs: 0, peerAstar: 0, floorBfs: 0, floorAstar: 0 };
}
function timeLine(tally, withFloor) {
  const n = tally.boards.length;
  const side = (ours, theirs, floor) => `${(ours / n).toFixed(1)} us vs ${(theirs / n).toFixed(1)} us ` +
    `(peer/ours ${(theirs / ours).toFixed(1)}x` + (withFloor ? `, peer/floor ${(theirs / floor).toFixed(1)}x)` : ')');
  return `BFS ${side(tally.ourBfs, tally.peerBfs, tally.floorBfs)}; ` +
    `A* ${side(tally.ourAstar, tally.peerAstar, tally.floorAstar)}`;
}

// A JIT warms up on its first runs; those should not count against the peer.
peer(boards[boards.length - 1], PF.BreadthFirstFinder);
peer(boards[boards.length - 1], PF.AStarFinder);

let mismatches = 0;
let unreachable = 0;
const random = newTally();
const byKind = Object.fromEntries(Object.keys(KINDS).map((kind) => [kind, newTally()]));
boards.forEach((board, i) => {
  const [bfs, astar, bfsUs, astarUs, bfsFloorUs, astarFloorUs] = lines[i].split(' ').map(Number);
  const peerBfs = peer(board, PF.BreadthFirstFinder);
  const peerAstar = peer(board, PF.AStarFinder);
  const tally = board.name === undefined ? random : byKind[board.kind];
  tally.boards.push(board.name);
  tally.ourBfs += bfsUs;
  tally.ourAstar += astarUs;
  tally.peerBfs += peerBfs.micros;
  tally.peerAstar += peerAstar.micros;
  tally.floorBfs += bfsFloorUs;
  tally.floorAstar += astarFloorUs;
  if (peerBfs.moves === -1) unreachable++;
  if (bfs !== peerBfs.moves || astar !== peerBfs.moves || peerAstar.moves !== peerBfs.moves) {
    mismatches++;
    console.error(`board ${i} (${board.name || ''} ${board.size}x${board.size}, density ${board.density}, ` +
      `start ${board.start}, end ${board.end}): ours BFS ${bfs}, A* ${astar}; ` +
      `peer BFS ${peerBfs.moves}, A* ${peerAstar.moves}`);
  }
});

console.log(`${boards.length} boards (${unreachable} without a path), ${mismatches} disagreements`);
console.log(`time per board, ours vs peer, ${random.boards.length} random boards: ${timeLine(random, false)}`);
for (const [kind, tally] of Object.entries(byKind)) {
  console.log(`  ${KINDS[kind]} (${tally.boards.join(', ')}): ${timeLine(tally, true)}`);
}
process.exit(mismatches === 0 ? 0 : 1);
