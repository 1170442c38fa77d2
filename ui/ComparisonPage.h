#pragma once

// The comparison page: every row the comparison table keeps, on a page over the board
// area as the help has, where the run band beside the board shows only the latest few.
// Opened and closed with C.

#include "run/Comparison.h"
#include "Grid.h"
#include "WindowKit.h"

class ComparisonPage {
public:
    bool is_open() const { return open; }
    void set_open(bool opened) { open = opened; }

    // The page while open: a line per algorithm that ran, in list order, greyed where the
    // run began on another board than `board`. It covers the board area alone.
    void draw(kit::AnimationWindow& win, const Grid& board, const Comparison& comparison) const;

private:
    bool open = false;
};
