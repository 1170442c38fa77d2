#pragma once

// The frontier view over the board: what a recorded run knew of each cell at the step
// shown (the frontier, the cell being expanded, the closed set), the cell inspector's box,
// and the timeline below the board with its legend.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Grid.h"
#include "WindowKit.h"
#include "ui/CellFills.h"
#include "search/Inspector.h"
#include "search/Recording.h"

// Over the board as drawn: the frontier in its colours, the closed cells in the explored
// colour, the cell being expanded marked. The start, the end and the path keep their own
// colours (the expanded cell's mark goes on them too). Where cells are large enough, each
// reached cell but the start carries a mark on the side that faces its parent.
//
// The colours come as the board's own fills (frontier_fills, given to Grid::draw): one
// rectangle a cell as without the view where cells are outlined, the board's texels where
// it is an image; draw_frontier_view draws the marks over them.
void draw_frontier_view(kit::AnimationWindow& win, const Grid& board, const Recording::Frontier& known,
                        bool expanding_framed = false);
// The frontier view's colour of each cell, transparent for a cell that keeps its own. It
// refers to `board` and `known`, which must outlive it.
CellFills frontier_fills(const Grid& board, const Recording::Frontier& known);

// The middle of the mark on the side of the cell at `index` that faces `parent`, and its
// edge; nothing where cells are too small for it.
struct ParentMark {
    kit::Point at;
    int edge;
};
std::optional<ParentMark> parent_mark(const Grid& board, int index, int parent);

// A box in the window's own pixels.
struct ScreenBox {
    kit::Point at;
    int width = 0;
    int height = 0;
    bool meets(const ScreenBox& other) const {
        return at.x < other.at.x + other.width && other.at.x < at.x + width && at.y < other.at.y + other.height &&
               other.at.y < at.y + height;
    }
};

// Where cells are large enough, the numbers each reached cell is queued by, written in
// it: the algorithm's own key in the middle (f where it orders by g + h, else g or h), and
// g and h in the top corners where the key is their sum. `before` is the board the run
// began on (its ends and costs). The cell being expanded is framed rather than marked in
// its middle, where its key stands.
void draw_queue_numbers(kit::AnimationWindow& win, const Grid& board, const Recording::Frontier& known,
                        const Grid& before, const QueueOrder& order, const std::vector<ScreenBox>& keep_clear);
// The key written in a cell, and the corners' numbers where they are written too.
struct CellNumbersText {
    std::string key;
    std::string g;  // empty where only the key is written
    std::string h;
};
CellNumbersText cell_numbers_text(const QueueNumbers& numbers, const QueueOrder& order);
// Whether cells are large enough for their numbers.
bool numbers_fit(const Grid& board);

// The inspector's box beside `pointer`, kept inside the board area and off `keep_clear`
// (a card over the board, whose texts would mix with the box's).
ScreenBox inspector_box_at(kit::Point pointer, const std::vector<std::string>& lines,
                           const std::optional<ScreenBox>& keep_clear = std::nullopt);
void draw_inspector_box(kit::AnimationWindow& win, const ScreenBox& box, const std::vector<std::string>& lines);

// The timeline's line: the track with `step` of `steps` shown, and the run's counters at
// that step: the cells in its frontier and those it has explored (as the table counts them).
struct TimelineText {
    std::size_t step = 0;
    std::size_t steps = 0;
    std::size_t frontier = 0;
    std::size_t explored = 0;  // as the comparison counts them
};
std::string timeline_text(const TimelineText& at);
void draw_timeline(kit::AnimationWindow& win, const TimelineText& at);
// The track alone, its knob at `step` of `steps`.
void draw_timeline_track(kit::AnimationWindow& win, std::size_t step, std::size_t steps);
// The step of `steps` a press or drag at `pointer` chooses; once a drag has begun on the
// track, beyond its ends too, which choose the first or the last step.
std::size_t timeline_step_at(kit::Point pointer, std::size_t steps);
// Whether a press at `pointer` takes the timeline.
bool on_timeline(kit::Point pointer);

// The view's entries of the legend, beside the timeline: the frontier (and the end's
// side's, for a search from both ends) and the cell being expanded.
void draw_view_legend(kit::AnimationWindow& win, bool both_sides);
