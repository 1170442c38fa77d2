// Times the peer library (npm "pathfinding") on the problems of one benchmark scenario
// file, with the benchmark's rule: eight moves, no corner cutting, a diagonal sqrt(2).
//   node peer_scenarios.js <node_modules dir> <map file> <scenario file> <astar|jps>
// Prints one line: problems, how many matched the optimal length, the mean microseconds per
// problem of a whole search as the library asks it to be made (a fresh copy of the grid,
// then the search), and the mean of the search alone.
'use strict';

const fs = require('fs');
const path = require('path');

const PF = require(path.join(process.argv[2], 'pathfinding'));
const [mapFile, scenarioFile, which] = process.argv.slice(3);

// The map as a matrix of the library's form: 1 for a blocked cell. Passable are '.', 'G'
// and 'S', as the benchmark reads its maps.
function readMap(file) {
  const lines = fs.readFileSync(file, 'utf8').split(/\r?\n/);
  const height = Number(lines[1].split(/\s+/)[1]);
  const rows = lines.slice(4, 4 + height);
  return rows.map((row) => Array.from(row, (c) => (c === '.' || c === 'G' || c === 'S' ? 0 : 1)));
}

function readProblems(file) {
  return fs.readFileSync(file, 'utf8').split(/\r?\n/).slice(1).filter((l) => l.trim() !== '').map((line) => {
    const f = line.trim().split(/\s+/);
    return { sx: Number(f[4]), sy: Number(f[5]), gx: Number(f[6]), gy: Number(f[7]), optimal: Number(f[8]) };
  });
}

function pathLength(found) {
  let length = 0;
  for (let i = 1; i < found.length; i++) {
    const diagonal = found[i][0] !== found[i - 1][0] && found[i][1] !== found[i - 1][1];
    length += diagonal ? Math.SQRT2 : 1;
  }
  return length;
}

const options = { diagonalMovement: PF.DiagonalMovement.OnlyWhenNoObstacles, heuristic: PF.Heuristic.octile };
const finder = which === 'jps' ? new PF.JumpPointFinder(options) : new PF.AStarFinder(options);
const grid = new PF.Grid(readMap(mapFile));
const problems = readProblems(scenarioFile);

// The library asks for a fresh copy of the grid per search, since its searches mark the
// nodes they touch. A copy of a large map takes far longer than a search, so it is timed
// on a few copies; the searches run on the same grid with those marks wiped (untimed):
// every property a search gave a node is set back to undefined, as a fresh copy has it.
const OWN = new Set(['x', 'y', 'walkable']);
function wipe(g) {
  for (const row of g.nodes) {
    for (const node of row) {
      for (const key of Object.keys(node)) if (!OWN.has(key)) node[key] = undefined;
    }
  }
}
const COPIES = 3;
let copyNs = 0n;
for (let i = 0; i < COPIES; i++) {
  const began = process.hrtime.bigint();
  grid.clone();
  copyNs += process.hrtime.bigint() - began;
}

// A JIT warms up on its first runs; those should not count against the library.
for (const p of problems.slice(0, 5)) {
  finder.findPath(p.sx, p.sy, p.gx, p.gy, grid);
  wipe(grid);
}

let matched = 0;
let searchNs = 0n;
for (const p of problems) {
  const began = process.hrtime.bigint();
  const found = finder.findPath(p.sx, p.sy, p.gx, p.gy, grid);
  searchNs += process.hrtime.bigint() - began;
  wipe(grid);
  const length = found.length === 0 ? -1 : pathLength(found);
  if (Math.abs(length - p.optimal) <= 1e-5 * Math.max(1, p.optimal)) matched++;
}
const copyMicros = Number(copyNs) / 1000 / COPIES;
const searchMicros = Number(searchNs) / 1000 / problems.length;
console.log(`${problems.length} ${matched} ${(copyMicros + searchMicros).toFixed(1)} ${searchMicros.toFixed(1)}`);
