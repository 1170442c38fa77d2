#include "search/PseudoCode.h"

std::optional<std::size_t> PseudoCode::line_for(StepKind kind) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].shows == kind) return i;
    }
    return std::nullopt;
}

// "Reached" is a cell some expansion found (it has a parent); "expanded", a cell whose
// neighbours were looked at. The lines follow the finders' own order of work, so that the
// line lit for a step is the one that step carried out.

const PseudoCode BREADTH_FIRST_CODE{{
    {"queue = [start]", StepKind::Begin},
    {"while the queue is not empty:"},
    {"  cell = take the queue's first cell", StepKind::Expand},
    {"  for each open neighbour n of cell:"},
    {"    if n was reached before: skip n"},
    {"    parent[n] = cell"},
    {"    if n is the end: draw path by parents, stop", StepKind::DrawPath},
    {"    colour n; put n at the queue's back", StepKind::Take},
    {"no path: the queue ran empty"},
}};

const PseudoCode GREEDY_CODE{{
    {"open = [start], by lowest h (guess to the end)", StepKind::Begin},
    {"while open is not empty:"},
    {"  cell = take the open cell of lowest h"},
    {"  colour cell: it is expanded", StepKind::Expand},
    {"  for each open neighbour n of cell:"},
    {"    if n was reached before: skip n"},
    {"    parent[n] = cell"},
    {"    if n is the end: draw path by parents, stop", StepKind::DrawPath},
    {"    add n to open with its h", StepKind::Take},
    {"no path: open ran empty"},
}};

const PseudoCode A_STAR_CODE{{
    {"g[start] = 0; open = [start], lowest f first", StepKind::Begin},
    {"while open is not empty:"},
    {"  cell = take the open cell of lowest f = g + h"},
    {"  if cell has a cheaper route by now: skip it"},
    {"  colour cell: it is expanded", StepKind::Expand},
    {"  for each open neighbour n of cell:"},
    {"    new_g = g[cell] + cost of the step to n"},
    {"    if n was reached with g <= new_g: skip n"},
    {"    g[n] = new_g; parent[n] = cell"},
    {"    if n is the end: draw path by parents, stop", StepKind::DrawPath},
    {"    add n to open with f = new_g + h(n)", StepKind::Take},
    {"no path: open ran empty"},
}};

const PseudoCode RANDOM_WALK_CODE{{
    {"trail = [start]; cell = start", StepKind::Begin},
    {"repeat:"},
    {"  if cell has no open neighbour not reached:"},
    {"    drop cells with none from the trail's front", StepKind::Expand},
    {"    if the trail is empty: no path; stop"},
    {"    cell = the trail's front cell"},
    {"  else:"},
    {"    n = a random open neighbour not reached"},
    {"    parent[n] = cell"},
    {"    if n is the end: draw path by parents, stop", StepKind::DrawPath},
    {"    colour n; add n to the trail; cell = n", StepKind::Take},
}};

const PseudoCode DIJKSTRA_CODE{{
    {"g[start] = 0; open = [start], lowest g first", StepKind::Begin},
    {"while open is not empty:"},
    {"  cell = take the open cell of lowest g"},
    {"  if cell was expanded before: skip it"},
    {"  if cell is the end: draw path by parents, stop", StepKind::DrawPath},
    {"  colour cell: it is expanded", StepKind::Expand},
    {"  for each open neighbour n not expanded:"},
    {"    new_g = g[cell] + cost of the step to n"},
    {"    if n was reached with g <= new_g: skip n"},
    {"    g[n] = new_g; parent[n] = cell"},
    {"    add n to open with new_g", StepKind::Take},
    {"no path: open ran empty"},
}};

const PseudoCode DEPTH_FIRST_CODE{{
    {"route = [start]", StepKind::Begin},
    {"while the route is not empty:"},
    {"  cell = the route's last cell"},
    {"  n = cell's first open neighbour not reached"},
    {"  if there is none:"},
    {"    cell is done (expanded): off the route", StepKind::Expand},
    {"  else:"},
    {"    parent[n] = cell"},
    {"    if n is the end: draw path by parents, stop", StepKind::DrawPath},
    {"    colour n; add n to the route's end", StepKind::Take},
    {"no path: the route ran empty"},
}};

const PseudoCode BIDIRECTIONAL_BFS_CODE{{
    {"one queue from the start, one from the end", StepKind::Begin},
    {"while both queues have cells:"},
    {"  side = the side whose next ring is smaller"},
    {"  for each cell of that ring:", StepKind::Expand},
    {"    for each open neighbour n of cell:"},
    {"      if this side reached n before: skip n"},
    {"      if the other side did: note a meeting"},
    {"      else: colour n; queue it on this side", StepKind::Take},
    {"  if a meeting was noted:"},
    {"    draw the shortest route through it; stop", StepKind::DrawPath},
    {"no path: a queue ran empty"},
}};

const PseudoCode BIDIRECTIONAL_DIJKSTRA_CODE{{
    {"open lists by g: one from start, one from end", StepKind::Begin},
    {"best = none (the cheapest meeting so far)"},
    {"while both lists have cells:"},
    {"  stop once the two lowest g sum to best or more"},
    {"  cell = take the lowest g of either side"},
    {"  colour cell: it is expanded on its side", StepKind::Expand},
    {"  for each open neighbour n not expanded there:"},
    {"    if cheaper via cell: update g[n], parent[n]", StepKind::Take},
    {"    if the other side reached n: best = cheaper"},
    {"      of best and the route through n"},
    {"if best: draw the route through it", StepKind::DrawPath},
    {"else: no path"},
}};

const PseudoCode JUMP_POINT_CODE{{
    {"g[start] = 0; open = [start], lowest f first", StepKind::Begin},
    {"while open is not empty:"},
    {"  cell = take the open cell of lowest f = g + h", StepKind::Expand},
    {"  if cell is the end: fill in the path, stop", StepKind::DrawPath},
    {"  for each way the route may go on from cell:"},
    {"    run that way to a jump point p: the end, or"},
    {"      a cell beside a wall where a route turns"},
    {"    new_g = g[cell] + the length of the run"},
    {"    if p is new, or new_g < g[p]:"},
    {"      g[p] = new_g; parent[p] = cell"},
    {"      colour p; add p to open with its f", StepKind::Take},
    {"no path: open ran empty"},
}};
