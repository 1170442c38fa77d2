#pragma once

// The chooser drawn in the window, for Open… where the desktop offers none (a bare X
// server, the tests): a page over the board that lists a folder: its parent, its folders,
// and the files the program opens (.txt board files, .map and .scen files). Up and Down
// move, Return or a click opens a folder or chooses a file, Backspace goes to the parent
// folder, PageUp and PageDown move a page, Esc closes it.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "WindowKit.h"

struct ChooserEntry {
    std::string name;  // ".." for the parent folder
    bool folder = false;
    friend bool operator==(const ChooserEntry&, const ChooserEntry&) = default;
};

// Whether the chooser lists a file of this name: one the program opens.
bool chooser_lists(const std::filesystem::path& file);

class FileChooser {
public:
    bool is_open() const { return open_; }
    // Opens on `folder`, its entries read now.
    void open(const std::filesystem::path& folder);
    void close() { open_ = false; }

    const std::filesystem::path& folder() const { return folder_; }
    const std::vector<ChooserEntry>& entries() const { return entries_; }
    std::size_t highlighted() const { return highlighted_; }
    // The highlight `by` entries down (up when negative), kept within the list.
    void move(int by);
    // The highlighted entry: a folder is entered; a file is the answer, and the chooser closes.
    std::optional<std::filesystem::path> choose();
    // The entry at `index` highlighted and chosen.
    std::optional<std::filesystem::path> choose_at(std::size_t index);
    // The parent folder.
    void go_up();
    // The entries a page shows, for PageUp and PageDown.
    static int page();

    void draw(kit::AnimationWindow& win) const;
    // The entry shown at a point of the window, or nothing.
    std::optional<std::size_t> entry_at(kit::Point at) const;
    // Where entry `index` shows now, or nothing where it is out of sight.
    std::optional<kit::Point> entry_center(std::size_t index) const;

private:
    // The first entry shown, so that the highlight stays in sight.
    std::size_t first_shown() const;

    bool open_ = false;
    std::filesystem::path folder_;
    std::vector<ChooserEntry> entries_;
    std::size_t highlighted_ = 0;
};
