#pragma once

// The kit's value types in Dear ImGui's terms.

#include <imgui.h>

#include "WindowKit.h"

namespace kit::detail {

inline ImU32 to_gui(Color color) {
    return IM_COL32(color.red, color.green, color.blue, color.alpha);
}

inline ImVec2 to_gui(Point point) {
    return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

}  // namespace kit::detail
