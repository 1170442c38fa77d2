// The pseudo-code cards of the four searches of Pathfinder.cpp. Apart from them, so that
// the searches do not depend on the recording whose kinds of step the cards' lines stand
// for.

#include "Pathfinder.h"
#include "search/PseudoCode.h"

// Take is the colouring line here: a cell is coloured as it joins the queue, and Expand marks only
// its removal. The parent is set before the test for the end, since the path is drawn by parents
// and the end needs one too.
const PseudoCode& PathFinder::pseudo_code() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const PseudoCode card{{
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
    return card;
}

// Colouring sits on the Expand line, so Take only adds n to open. The order is by h alone: no g is
// kept, and a cell once reached keeps its first parent.
const PseudoCode& GreedyFinder::pseudo_code() {
    static const PseudoCode card{{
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
    return card;
}

// A cell may be reached again with a lower g, which leaves its older entry in open; the fourth
// line skips that entry when it comes up. The card has twelve lines, exactly
// PSEUDO_CODE_MAX_LINES, so a further line needs another one dropped.
const PseudoCode& ASTARFinder::pseudo_code() {
    static const PseudoCode card{{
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
    return card;
}

// Expand stands for backing up, not for looking at neighbours. Failure is the empty-trail test
// inside the loop, so no closing line for it follows.
const PseudoCode& RandomFinder::pseudo_code() {
    static const PseudoCode card{{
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
    return card;
}
