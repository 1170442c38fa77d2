// Cross-checks our breadth-first and A* searches against an independent implementation
// (the npm package "pathfinding"): on random boards of several sizes and wall densities,
// and on the boards our benchmarks measure, all three must agree on the length of the
// shortest path, and on there being none.
// Then the family: under each moves rule, every algorithm of ours that the peer has too
// (breadth-first and bidirectional breadth-first by moves; Dijkstra, A* with each
// admissible heuristic, bidirectional Dijkstra and Jump Point Search by the path's cost;
// greedy best-first, whose path depends on how ties are broken, by whether it finds one).
// The peer's bidirectional searches and its jump point search stop at the first path they
// put together, which under the eight-way rules is at times longer than the shortest; ours
// are held to the peer's breadth-first (moves) or Dijkstra (cost) there, and the peer's own
// answer is only checked to be no shorter than that.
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

// ---- The family, under each moves rule ----

// Our rules in the order peer_finder answers them, as the peer names them.
const RULES = [
  ['4 directions', PF.DiagonalMovement.Never],
  ['8, no corner cutting', PF.DiagonalMovement.OnlyWhenNoObstacles],
  ['8, cut corners', PF.DiagonalMovement.IfAtMostOneObstacle],
  ['8, always', PF.DiagonalMovement.Always],
];
const HEURISTICS = { Manhattan: 'manhattan', Octile: 'octile', Euclidean: 'euclidean', Chebyshev: 'chebyshev' };

// What a path of the peer's costs: each of its legs straight or diagonal, and a jump
// point search's legs as long as their jumps (a leg of k diagonal steps then straight ones).
function pathCost(found) {
  let cost = 0;
  for (let i = 1; i < found.length; i++) {
    const dx = Math.abs(found[i][0] - found[i - 1][0]);
    const dy = Math.abs(found[i][1] - found[i - 1][1]);
    cost += Math.SQRT2 * Math.min(dx, dy) + Math.abs(dx - dy);
  }
  return found.length === 0 ? -1 : cost;
}

// The peer's answer for one of our names, under one rule.
function peerFamily(board, name, diagonalMovement) {
  const matrix = board.walls.map((row) => row.map((wall) => (wall ? 1 : 0)));
  const [algorithm, heuristic] = name.split('/');
  const options = { diagonalMovement };
  if (heuristic !== undefined) options.heuristic = PF.Heuristic[HEURISTICS[heuristic]];
  const finders = {
    'BFS': PF.BreadthFirstFinder,
    'Bidirectional BFS': PF.BiBreadthFirstFinder,
    'Greedy': PF.BestFirstFinder,
    'A*': PF.AStarFinder,
    'Dijkstra': PF.DijkstraFinder,
    'Bidirectional Dijkstra': PF.BiDijkstraFinder,
    'JPS': PF.JumpPointFinder,
  };
  if (!(algorithm in finders)) return undefined;
  const found = new finders[algorithm](options)
    .findPath(board.start[1], board.start[0], board.end[1], board.end[0], new PF.Grid(matrix));
  if (algorithm === 'Greedy') return found.length === 0 ? 0 : 1;
  if (algorithm === 'BFS' || algorithm === 'Bidirectional BFS') return found.length === 0 ? -1 : found.length - 1;
  return pathCost(found);
}

// Which of the peer's searches answers for ours where the peer's own does not promise the
// shortest path.
const PEER_SHORTEST = { 'Bidirectional BFS': 'BFS', 'Bidirectional Dijkstra': 'Dijkstra', 'JPS': 'Dijkstra' };

const familyBoards = makeBoards().filter((board) => board.size <= 50);
const familyInput = familyBoards.map((b) =>
  [`${b.size} ${b.size} ${b.start[0]} ${b.start[1]} ${b.end[0]} ${b.end[1]}`,
   ...b.walls.map((row) => row.map((wall) => (wall ? '#' : '.')).join(''))].join('\n')).join('\n');
const family = spawnSync(ourFinder, ['--family'], { input: familyInput, encoding: 'utf8', maxBuffer: 1 << 26 });
if (family.status !== 0) {
  console.error(`peer_finder --family failed (${family.status}): ${family.stderr}`);
  process.exit(1);
}
const familyLines = family.stdout.trim().split('\n');
if (familyLines.length !== familyBoards.length * RULES.length) {
  console.error(`peer_finder --family answered ${familyLines.length} lines for ${familyBoards.length} boards`);
  process.exit(1);
}
let familyChecks = 0;
let familyMismatches = 0;
let peerLonger = 0;
const checkedNames = new Set();
const differ = (a, b) => Math.abs(a - b) > 1e-6 * Math.max(1, Math.abs(b));
familyBoards.forEach((board, b) => {
  RULES.forEach(([rule, diagonalMovement], r) => {
    for (const field of familyLines[b * RULES.length + r].split('\t').filter((f) => f !== '')) {
      const [name, value] = field.split('=');
      let theirs = peerFamily(board, name, diagonalMovement);
      if (theirs === undefined) continue;
      if (name in PEER_SHORTEST && diagonalMovement !== PF.DiagonalMovement.Never) {
        const shortest = peerFamily(board, PEER_SHORTEST[name], diagonalMovement);
        if (theirs < shortest - 1e-6) {
          familyMismatches++;
          console.error(`family board ${b}, ${rule}: the peer's ${name} (${theirs}) beats its own shortest (${shortest})`);
        }
        if (differ(theirs, shortest)) peerLonger++;
        theirs = shortest;
      }
      const ours = Number(value);
      familyChecks++;
      checkedNames.add(name);
      if (differ(ours, theirs)) {
        familyMismatches++;
        console.error(`family board ${b} (${board.size}x${board.size}, density ${board.density}, start ${board.start}, ` +
          `end ${board.end}), ${rule}: ${name} ours ${ours}, peer ${theirs}`);
      }
    }
  });
});
console.log(`family: ${familyBoards.length} boards under ${RULES.length} moves rules, ${familyChecks} answers ` +
  `(${[...checkedNames].join(', ')}), ${familyMismatches} disagreements; the peer's bidirectional and jump point ` +
  `searches longer than the shortest ${peerLonger} times`);
mismatches += familyMismatches;

console.log(`${boards.length} boards (${unreachable} without a path), ${mismatches} disagreements`);
console.log(`time per board, ours vs peer, ${random.boards.length} random boards: ${timeLine(random, false)}`);
for (const [kind, tally] of Object.entries(byKind)) {
  console.log(`  ${KINDS[kind]} (${tally.boards.join(', ')}): ${timeLine(tally, true)}`);
}
process.exit(mismatches === 0 ? 0 : 1);
