#pragma once

// The colours the drawing tests paint with and expect to read back: the program's
// background, a cell's fill and outline, and white text on the panel's colour.

#include "WindowKit.h"

inline constexpr kit::Color BACKGROUND{160, 160, 160, 255};
inline constexpr kit::Color FILL{75, 225, 255, 255};
inline constexpr kit::Color BORDER{130, 130, 130, 255};
inline constexpr kit::Color TEXT{255, 255, 255, 255};
inline constexpr kit::Color PANEL{42, 42, 58, 255};
