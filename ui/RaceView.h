#pragma once

// A race in the window: the board area split into a pane per algorithm, each its board at
// the race's step under a header with the algorithm, its place once finished and its
// counters; below them the race's timeline.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "WindowKit.h"
#include "search/Race.h"
#include "ui/SearchView.h"

// The pane `pane` of a race of `panes` (two: side by side; four: two by two), header
// included.
ScreenBox race_pane(std::size_t pane, std::size_t panes);
// The pane under `pointer`, if any.
std::optional<std::size_t> race_pane_at(kit::Point pointer, std::size_t panes);

// A pane's header: its algorithm and, once it finished, its place ("A*   2nd", "... no
// path"); then its counters: the cells explored, the frontier's size, the path's cost once
// found.
std::vector<std::string> race_pane_lines(const Race& race, std::size_t pane);

// The panes over the board area (the window cleared first), and the race's timeline with
// its step and what the user can do, in the strip below the board.
void draw_race(kit::AnimationWindow& win, const Race& race);
void draw_race_timeline(kit::AnimationWindow& win, const Race& race);
