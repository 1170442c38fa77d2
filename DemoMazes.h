#pragma once

// The demo maze catalogue (demo_mazes.cpp).

#include <vector>

#include "Cell.h"

// Index = demo number.
extern const std::vector<Maze> demo_mazes;
