#pragma once

// Pictures of the window for slides and handouts: a frame written as a PNG file named
// with the date and time it was taken.

#include <ctime>
#include <filesystem>
#include <string>

#include "WindowKit.h"

// The name of a picture taken at `when` (local time), as "pathfinding_2024-05-17_14-03-09.png";
// attempt 2, 3, ... adds "-2", "-3", ... for a second picture within the same second.
std::string picture_file_name(const std::tm& when, int attempt = 1);

// The image as the bytes of a PNG file (red, green and blue; the frame has no transparency).
std::string png_bytes(const kit::Image& image);

// Writes the image as a new PNG file in `folder`, named for `when`, and returns its path.
// An existing file is never overwritten: the name gets a number instead. Throws
// GridException with the program's file messages when the file cannot be made or written;
// a file left half-written is removed.
std::filesystem::path save_picture(const kit::Image& image, const std::filesystem::path& folder,
                                   const std::tm& when);
