#pragma once

// The board in the window as a link's text and back (files/BoardLink.h has the format).

#include <string>
#include <string_view>

#include "Grid.h"
#include "files/BoardLink.h"

// What a link carries of `board` (no setup): its size, walls, first start and first end,
// and costs; and the board a link carries.
LinkedBoard linked_board(const Grid& board);
Grid board_of_link(const LinkedBoard& linked);

// The link text of `board`: its size, walls, first start and first end, and costs. A
// search's marks read as open cells.
std::string grid_link_text(const Grid& board);

// The board that link text `text` carries. Throws GridException as board_from_link_text
// does.
Grid grid_from_link_text(std::string_view text);
