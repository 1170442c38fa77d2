/*
 * Finds the first card line marked for a step kind, if any.
 */
#include "search/PseudoCode.h"

std::optional<std::size_t> PseudoCode::line_for(StepKind kind) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].shows == kind) return i;
    }
    return std::nullopt;
}
