/*
 * Keeps a listing of one folder with a highlighted entry, and draws it as a page. Opening reads
 * the folder once; moving, choosing and drawing then work on that stored list until another folder
 * is opened. Choosing either opens a folder, which replaces the list, or closes the page and
 * returns a path. The scroll position is not stored but derived from the highlight, so drawing and
 * hit-testing agree on which entry stands on which line.
 */
#include "ui/FileChooser.h"

#include <algorithm>
#include <system_error>

#include "board/Printable.h"
#include "ui/Layout.h"
#include "ui/Palette.h"
#include "ui/PanelText.h"
#include "ui/Text.h"

namespace {

constexpr int CHOOSER_TITLE_Y = HELP_PAGE_AT.y + 12;
constexpr int CHOOSER_LIST_Y = CHOOSER_TITLE_Y + 2 * HELP_LINE_HEIGHT;
constexpr int CHOOSER_FOOTER_Y = HELP_PAGE_AT.y + HELP_PAGE_HEIGHT - HELP_LINE_HEIGHT - 6;
// The lines that fit between the list's top and the footer, less one that stays blank above the
// footer.
constexpr int CHOOSER_LINES = (CHOOSER_FOOTER_Y - CHOOSER_LIST_Y) / HELP_LINE_HEIGHT - 1;
constexpr int CHOOSER_TEXT_X = HELP_PAGE_AT.x + HELP_LEFT_COLUMN.name_x;
constexpr std::size_t CHOOSER_NAME_MAX_CHARS = 100;

const std::string CHOOSER_FOOTER =
    "Up/Down, Return or click: open;  Backspace: parent folder;  PageUp/Down: a page;  Esc: cancel";

// Gives "..", then the folders, then the files, each group sorted by name in byte order, so
// capitals come before small letters. The error codes keep the walk from throwing: a folder that
// cannot be read yields just "..", and the way up stays open.
std::vector<ChooserEntry> listing(const std::filesystem::path& folder) {
    std::vector<ChooserEntry> folders;
    std::vector<ChooserEntry> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        std::error_code kind_error;
        const bool is_folder = it->is_directory(kind_error);
        const std::string name = it->path().filename().string();
        if (is_folder) {
            folders.push_back({name, true});
        } else if (chooser_lists(it->path())) {
            files.push_back({name, false});
        }
    }
    const auto by_name = [](const ChooserEntry& a, const ChooserEntry& b) { return a.name < b.name; };
    std::sort(folders.begin(), folders.end(), by_name);
    std::sort(files.begin(), files.end(), by_name);
    std::vector<ChooserEntry> entries{{"..", true}};
    entries.insert(entries.end(), folders.begin(), folders.end());
    entries.insert(entries.end(), files.begin(), files.end());
    return entries;
}

}  // namespace

// The comparison is exact, so "A.TXT" is not listed; nor is a file named just ".map", whose
// extension is empty to the library.
bool chooser_lists(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".txt" || extension == ".map" || extension == ".scen";
}

// Made absolute so that going up works from a relative start such as ".", and normalised so that
// "a/../b" shows as "b". Where no absolute path can be had, the folder is used as given.
void FileChooser::open(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    folder_ = (error ? folder : absolute).lexically_normal();
    entries_ = listing(folder_);
    highlighted_ = 0;
    open_ = true;
}

void FileChooser::move(int by) {
    // Signed arithmetic, since a step up past the top would wrap in std::size_t: from entry 3, a
    // move by -20 gives -17 and is clamped to 0. The inner max keeps the range valid for an empty
    // list.
    const long last = static_cast<long>(entries_.size()) - 1;
    highlighted_ = static_cast<std::size_t>(std::clamp(static_cast<long>(highlighted_) + by, 0L, std::max(last, 0L)));
}

void FileChooser::go_up() {
    // A root has no relative part and is its own parent here, so going up from it lists it again.
    const std::filesystem::path parent = folder_.has_relative_path() ? folder_.parent_path() : folder_;
    // Taken before open() replaces folder_ and the entries.
    const std::string left = folder_.filename().string();
    open(parent);
    // Back where one came from, as a file manager does.
    const auto at = std::find(entries_.begin(), entries_.end(), ChooserEntry{left, true});
    if (at != entries_.end()) highlighted_ = static_cast<std::size_t>(at - entries_.begin());
}

std::optional<std::filesystem::path> FileChooser::choose() {
    if (highlighted_ >= entries_.size()) return std::nullopt;
    // A copy, because entering a folder replaces entries_ while the name is still in use.
    const ChooserEntry entry = entries_[highlighted_];
    // Tested before the folder case, so that going up also puts the highlight on the folder just
    // left.
    if (entry.name == "..") {
        go_up();
        return std::nullopt;
    }
    if (entry.folder) {
        open(folder_ / entry.name);
        return std::nullopt;
    }
    open_ = false;
    return folder_ / entry.name;
}

std::optional<std::filesystem::path> FileChooser::choose_at(std::size_t index) {
    if (index >= entries_.size()) return std::nullopt;
    highlighted_ = index;
    return choose();
}

int FileChooser::page() { return CHOOSER_LINES; }

std::size_t FileChooser::first_shown() const {
    const auto lines = static_cast<std::size_t>(CHOOSER_LINES);
    // The highlight sits on the last line once it passes the first page: with 20 lines and entry
    // 25 highlighted, the page starts at 6 and ends at 25.
    return highlighted_ < lines ? 0 : highlighted_ - lines + 1;
}

std::optional<std::size_t> FileChooser::entry_at(kit::Point at) const {
    if (!open_ || at.x < HELP_PAGE_AT.x || at.x >= HELP_PAGE_AT.x + HELP_PAGE_WIDTH || at.y < CHOOSER_LIST_Y) return std::nullopt;
    const auto line = static_cast<std::size_t>((at.y - CHOOSER_LIST_Y) / HELP_LINE_HEIGHT);
    if (line >= static_cast<std::size_t>(CHOOSER_LINES)) return std::nullopt;
    const std::size_t index = first_shown() + line;
    return index < entries_.size() ? std::optional<std::size_t>(index) : std::nullopt;
}

std::optional<kit::Point> FileChooser::entry_center(std::size_t index) const {
    const std::size_t first = first_shown();
    if (!open_ || index < first || index >= first + static_cast<std::size_t>(CHOOSER_LINES) || index >= entries_.size()) {
        return std::nullopt;
    }
    // Half a line down is the middle of the entry's line, which entry_at maps back to the same
    // line.
    const int y = CHOOSER_LIST_Y + static_cast<int>(index - first) * HELP_LINE_HEIGHT + HELP_LINE_HEIGHT / 2;
    return kit::Point{CHOOSER_TEXT_X + 40, y};
}

void FileChooser::draw(kit::AnimationWindow& win) const {
    if (!open_) return;
    win.draw_rectangle(HELP_PAGE_AT, HELP_PAGE_WIDTH, HELP_PAGE_HEIGHT, COLOR_PANEL, COLOR_GRID_LINE);
    draw_panel_text(win, {CHOOSER_TEXT_X, CHOOSER_TITLE_Y}, "Open: " + shortened(printable(folder_.string()), CHOOSER_NAME_MAX_CHARS),
                    COLOR_HEADING);
    const std::size_t first = first_shown();
    for (std::size_t i = first; i < entries_.size() && i < first + static_cast<std::size_t>(CHOOSER_LINES); ++i) {
        const int y = CHOOSER_LIST_Y + static_cast<int>(i - first) * HELP_LINE_HEIGHT;
        // Drawn before the entry's text, which would otherwise be covered by the bar.
        if (i == highlighted_) {
            win.draw_rectangle({HELP_PAGE_AT.x + 10, y - 2}, HELP_PAGE_WIDTH - 20, HELP_LINE_HEIGHT, COLOR_GRID_LINE);
        }
        const ChooserEntry& entry = entries_[i];
        const std::string shown = entry.folder ? entry.name + "/" : entry.name;
        draw_panel_text(win, {CHOOSER_TEXT_X, y}, shortened(printable(shown), CHOOSER_NAME_MAX_CHARS),
                        entry.folder ? COLOR_HIGHLIGHT : COLOR_TXT);
    }
    draw_panel_text(win, {CHOOSER_TEXT_X, CHOOSER_FOOTER_Y}, CHOOSER_FOOTER, COLOR_DIMMED);
}
