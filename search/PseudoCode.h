#pragma once

// Each algorithm's pseudo-code card: a dozen lines at most, in the words a student would
// use working it by hand, with the line each kind of step stands for, so that the window
// can light up the line of the step shown. Each card is its finder's own (a static
// pseudo_code(), defined beside its search), which the registry's entry takes up.
//
// "Reached" is a cell some expansion found (it has a parent); "expanded", a cell whose
// neighbours were looked at. The lines follow the finders' own order of work, so that the
// line lit for a step is the one that step carried out.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "search/Recording.h"

struct CodeLine {
    // Two leading spaces a level of indentation.
    std::string text;
    // The kind of step this line stands for, if any; one line a kind.
    std::optional<StepKind> shows = std::nullopt;
};

struct PseudoCode {
    std::vector<CodeLine> lines;
    // The line that stands for steps of `kind`; none where the algorithm never takes one.
    std::optional<std::size_t> line_for(StepKind kind) const;
};

// What a card may hold, so that it stays a card beside the board rather than a listing.
inline constexpr std::size_t PSEUDO_CODE_MAX_LINES = 12;
inline constexpr std::size_t PSEUDO_CODE_MAX_CHARS = 48;
