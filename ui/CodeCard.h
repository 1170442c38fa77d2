#pragma once

// The pseudo-code card over the board (K): the code of the algorithm whose run is shown,
// the line of the step shown lit, and beside it what that step did, the frontier's size
// and the step's cell. It follows the step the frames show: a run as it goes, a step
// taken back, a step chosen on the timeline.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Grid.h"
#include "WindowKit.h"
#include "search/PseudoCode.h"
#include "search/Recording.h"

struct CodeCard {
    std::string algorithm;
    const PseudoCode* code = nullptr;  // none: the card says that there is none
    std::optional<std::size_t> lit;    // the line of the step shown
    std::vector<std::string> about;    // the step shown: what it did, the frontier, its cell
};

// The card of the algorithm named `algorithm` showing `run` at the step it shows, of
// `steps_played` steps played so far (all of them once the run ended); without a run, its
// code alone.
CodeCard code_card(const std::string& algorithm, const RunCursor* run, std::size_t steps_played);

// What a step of the kind did, as the card says it.
std::string step_kind_text(StepKind kind);

// Where the card lies over `board` as drawn: the board area's top right corner, or else
// the first of its bottom right, top left and bottom left corners where it hides neither
// the start nor the end.
kit::Point code_card_place(const Grid& board);
void draw_code_card(kit::AnimationWindow& win, const CodeCard& card, kit::Point at);
// Whether `pointer` is on the card placed at `at`: the board under it takes no clicks.
bool on_code_card(kit::Point pointer, kit::Point at);
