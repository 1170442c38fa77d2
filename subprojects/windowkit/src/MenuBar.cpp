// The menu bar draws itself with Dear ImGui: its titles in the widget layer, the open menu
// in a window of its own over everything else. The open menu and the item highlighted are
// the bar's own state, so that the keyboard and the pointer move the same highlight.

#include <imgui.h>

#include <algorithm>
#include <utility>

#include "GuiConvert.h"
#include "Tooltip.h"
#include "WindowKit.h"

namespace kit {

namespace {

// Keeps two optional indices, the open menu and its highlighted item, and asks a callback for the
// menus anew whenever it draws, moves or chooses, so an index is checked against the current list
// before use. The movement methods change the indices and choose() turns them into a result. Once
// a frame, update() draws the titles, then the open menu below its title, and last looks for a
// press outside both. The titles must come first, because the menu is placed from the centres they
// record.
constexpr float TITLE_PADDING = 10.0f;
constexpr float MARK_COLUMN = 22.0f;
constexpr float SHORTCUT_GAP = 28.0f;
constexpr float ITEM_PADDING = 8.0f;
constexpr float ITEM_EXTRA_HEIGHT = 6.0f;

// The left and top edges belong to the box, the right and bottom ones do not: a box from 0 to 100
// holds 99.9 but not 100, so two boxes sharing an edge never both hold a point.
bool contains(std::pair<Point, Point> box, ImVec2 at) {
    return at.x >= static_cast<float>(box.first.x) && at.x < static_cast<float>(box.second.x) &&
           at.y >= static_cast<float>(box.first.y) && at.y < static_cast<float>(box.second.y);
}

Point point_of(ImVec2 at) { return {static_cast<int>(at.x), static_cast<int>(at.y)}; }

// A radio mark is a dot; other marks are a tick of three points around the middle, with y growing
// downwards. At size 16, s is 4: the stroke starts 4 left of the middle, dips 3.2 below it and
// ends 4 right and 4 above.
void draw_mark(ImDrawList& layer, ImVec2 at, float size, MenuItem::Mark mark, ImU32 color) {
    const ImVec2 middle(at.x + MARK_COLUMN / 2, at.y + size / 2);
    if (mark == MenuItem::Mark::radio) {
        layer.AddCircleFilled(middle, size / 5, color, 12);
        return;
    }
    const float s = size / 4;
    const ImVec2 tick[] = {{middle.x - s, middle.y}, {middle.x - s / 3, middle.y + s * 0.8f}, {middle.x + s, middle.y - s}};
    layer.AddPolyline(tick, 3, color, ImDrawFlags_None, 2.0f);
}

}  // namespace

MenuBar::MenuBar(Point location, unsigned width, unsigned height, std::function<std::vector<Menu>()> menus)
    : Widget(location, width, height), menus_(std::move(menus)) {}

// Tries each item once, starting with `from` itself and wrapping round. Separators, which are
// items with an empty label, and disabled items are passed over. An empty menu never enters the
// loop, so nothing is divided by zero.
std::optional<std::size_t> MenuBar::first_enabled(const Menu& menu, std::size_t from, int direction) const {
    const std::size_t count = menu.items.size();
    for (std::size_t tried = 0; tried < count; ++tried) {
        // For direction -1 the cast gives a huge unsigned number, but the sum wraps back into
        // range because `tried` stays below `count`: from 0 of 4 items, the second try is 0 + 4 -
        // 1 = 3.
        const std::size_t at = (from + count + static_cast<std::size_t>(direction) * tried) % count;
        const MenuItem& item = menu.items[at];
        if (!item.label.empty() && item.enabled) return at;
    }
    return std::nullopt;
}

void MenuBar::open(std::size_t menu) {
    const std::vector<Menu> menus = menus_();
    if (menus.empty()) return;
    // An index past the end wraps: 5 of 3 menus opens menu 2.
    open_ = menu % menus.size();
    highlighted_ = first_enabled(menus[*open_], 0, 1);
    item_centers_.clear();
}

// The title centres stay, since the titles are still on show; what belonged to the open menu goes.
void MenuBar::close() {
    open_.reset();
    highlighted_.reset();
    item_centers_.clear();
    menu_box_.reset();
}

void MenuBar::move_menu(int by) {
    const std::vector<Menu> menus = menus_();
    if (!open_ || menus.empty()) return;
    const auto count = static_cast<long>(menus.size());
    // The remainder of a negative number is negative in C++, hence the second one: from menu 0 of
    // 3 by -1, -1 % 3 is -1, plus 3 is 2, the last menu.
    open(static_cast<std::size_t>(((static_cast<long>(*open_) + by) % count + count) % count));
}

void MenuBar::move_item(int by) {
    const std::vector<Menu> menus = menus_();
    if (!open_ || *open_ >= menus.size() || by == 0) return;
    const Menu& menu = menus[*open_];
    if (menu.items.empty()) return;
    const int direction = by > 0 ? 1 : -1;
    const std::size_t count = menu.items.size();
    // With nothing highlighted, the start lies one step before the wanted end, so that the first
    // step down tries item 0 and the first step up tries the last item.
    std::size_t from = highlighted_ ? *highlighted_ : (direction > 0 ? count - 1 : 0);
    for (int moves = 0; moves < std::abs(by); ++moves) {
        const std::optional<std::size_t> next = first_enabled(menu, (from + count + static_cast<std::size_t>(direction)) % count, direction);
        // No item can be highlighted, so the highlight is left as it was.
        if (!next) return;
        from = *next;
    }
    highlighted_ = from;
}

// The item is checked again in a fresh list, as it may have been disabled or removed since it was
// highlighted. The menu closes even when there is no choice to return.
std::optional<MenuChoice> MenuBar::choose() {
    const std::vector<Menu> menus = menus_();
    std::optional<MenuChoice> choice;
    if (open_ && highlighted_ && *open_ < menus.size() && *highlighted_ < menus[*open_].items.size()) {
        const MenuItem& item = menus[*open_].items[*highlighted_];
        if (item.enabled && !item.label.empty()) choice = MenuChoice{*open_, *highlighted_};
    }
    close();
    return choice;
}

std::optional<Point> MenuBar::title_center(std::size_t menu) const {
    return menu < title_centers_.size() ? std::optional<Point>(title_centers_[menu]) : std::nullopt;
}

std::optional<Point> MenuBar::item_center(std::size_t item) const {
    return item < item_centers_.size() ? item_centers_[item] : std::nullopt;
}

bool MenuBar::update() {
    chosen_.reset();
    const std::vector<Menu> menus = menus_();
    // The list may have shrunk since the last frame; the open menu is indexed without a check
    // below.
    if (open_ && *open_ >= menus.size()) close();
    if (!ImGui::IsMouseDown(ImGuiMouseButton_Left)) swallowing_press_ = false;
    // Remembered before the titles are drawn, so that a click that opens or switches a menu there
    // is not then taken for one that should close it.
    const std::optional<std::size_t> open_before = open_;
    open_by_press_ = false;
    draw_titles(menus);
    if (open_) draw_open_menu(menus[*open_]);
    // A press outside the bar and the menu closes it, and is the menus' until released.
    if (open_before && open_ == open_before && !open_by_press_ && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
        const ImVec2 pointer = ImGui::GetMousePos();
        const std::pair<Point, Point> bar{position(), {position().x + static_cast<int>(width()), position().y + static_cast<int>(height())}};
        if (!contains(bar, pointer) && !(menu_box_ && contains(*menu_box_, pointer))) {
            close();
            swallowing_press_ = true;
        }
    }
    return chosen_.has_value();
}

void MenuBar::draw_titles(const std::vector<Menu>& menus) {
    title_centers_.clear();
    float x = static_cast<float>(position().x);
    const float y = static_cast<float>(position().y);
    const float height = static_cast<float>(this->height());
    for (std::size_t i = 0; i < menus.size(); ++i) {
        const float title_width = ImGui::CalcTextSize(menus[i].title.c_str()).x + 2 * TITLE_PADDING;
        ImGui::SetCursorScreenPos(ImVec2(x, y));
        ImGui::PushID(static_cast<int>(i));
        // Read before the click is handled, because open() and close() change `open_` at once.
        const bool is_open = open_ == i;
        ImGui::PushStyleVar(ImGuiStyleVar_SelectableTextAlign, ImVec2(0.5f, 0.5f));
        if (ImGui::Selectable(menus[i].title.c_str(), is_open, ImGuiSelectableFlags_None, ImVec2(title_width, height))) {
            if (is_open) {
                close();
            } else {
                open(i);
                open_by_press_ = true;
            }
        } else if (open_ && !is_open && ImGui::IsItemHovered()) {
            // As desktop menus do: with one open, the pointer on another title opens that.
            open(i);
        }
        ImGui::PopStyleVar();
        ImGui::PopID();
        title_centers_.push_back(point_of(ImVec2(x + title_width / 2, y + height / 2)));
        x += title_width;
    }
}

void MenuBar::draw_open_menu(const Menu& menu) {
    const float font = ImGui::GetFontSize();
    const float row_height = font + ITEM_EXTRA_HEIGHT;
    float label_width = 0;
    float shortcut_width = 0;
    for (const MenuItem& item : menu.items) {
        label_width = std::max(label_width, ImGui::CalcTextSize(item.label.c_str()).x);
        shortcut_width = std::max(shortcut_width, ImGui::CalcTextSize(item.shortcut.c_str()).x);
    }
    // A label 100 wide and a shortcut 40 wide make 22 + 100 + 28 + 40 + 8 = 198. Shortcuts end 8
    // before the right edge, so the widest starts at 150, one gap after the widest label.
    const float row_width = MARK_COLUMN + label_width + SHORTCUT_GAP + shortcut_width + ITEM_PADDING;
    const Point title = title_centers_.at(*open_);
    // Undoes the centring done for the title: a text 40 wide makes a title 60 wide with its centre
    // at 30, and 30 - 20 - 10 is its left edge again. The centre was cut to whole pixels, so this
    // may land a fraction to the left.
    const float title_left = static_cast<float>(title.x) - ImGui::CalcTextSize(menu.title.c_str()).x / 2 - TITLE_PADDING;
    ImGui::SetNextWindowPos(ImVec2(title_left, static_cast<float>(position().y) + static_cast<float>(height())));
    // NoNav keeps ImGui's own keyboard navigation out of this window, leaving `highlighted_` as
    // the one highlight.
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoNav;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(2.0f, 4.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0.0f, 0.0f));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImGui::GetStyleColorVec4(ImGuiCol_PopupBg));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.0f);
    ImGui::Begin("##open_menu", nullptr, flags);
    // The frame that opens it measures it: ImGui shows an auto-sized window from the next.
    const bool shown = !ImGui::IsWindowAppearing();
    // Separators keep an empty entry, so that positions here match the item indices.
    item_centers_.assign(menu.items.size(), std::nullopt);
    ImDrawList& layer = *ImGui::GetWindowDrawList();
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        if (item.label.empty()) {
            ImGui::Dummy(ImVec2(row_width, 3.0f));
            ImGui::Separator();
            ImGui::Dummy(ImVec2(row_width, 3.0f));
            continue;
        }
        ImGui::PushID(static_cast<int>(i));
        const ImVec2 at = ImGui::GetCursorScreenPos();
        ImGui::BeginDisabled(!item.enabled);
        // The row has no visible text of its own; mark, label and shortcut are drawn afterwards,
        // over its highlight. The pushed index keeps the equal "##item" names apart.
        const bool clicked = ImGui::Selectable("##item", highlighted_ == i, ImGuiSelectableFlags_None, ImVec2(row_width, row_height));
        const bool hovered = ImGui::IsItemHovered();
        ImGui::EndDisabled();
        if (hovered && item.enabled) highlighted_ = i;
        // Taken after EndDisabled, whose scope also fades colours: a disabled item would otherwise
        // be dimmed twice.
        const ImU32 color = ImGui::GetColorU32(item.enabled ? ImGuiCol_Text : ImGuiCol_TextDisabled);
        const float text_y = at.y + ITEM_EXTRA_HEIGHT / 2;
        if (item.mark != MenuItem::Mark::none && item.marked) draw_mark(layer, ImVec2(at.x, text_y), font, item.mark, color);
        layer.AddText(ImVec2(at.x + MARK_COLUMN, text_y), color, item.label.c_str());
        layer.AddText(ImVec2(at.x + row_width - ITEM_PADDING - ImGui::CalcTextSize(item.shortcut.c_str()).x, text_y), color,
                      item.shortcut.c_str());
        if (shown) item_centers_[i] = point_of(ImVec2(at.x + row_width / 2, at.y + row_height / 2));
        // GetID gives the row's own ID only while the item's index is still pushed.
        detail::offer_tooltip(ImGui::GetID("##item"), hovered, item.tooltip);
        // Only noted here: closing now would empty `open_`, which the rest of the loop may still
        // read.
        if (clicked && item.enabled) chosen_ = MenuChoice{*open_, i};
        ImGui::PopID();
    }
    const ImVec2 corner = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    // Measured afresh in each frame the menu is drawn, for the outside-press test that update()
    // makes afterwards.
    menu_box_ = {point_of(corner), point_of(ImVec2(corner.x + size.x, corner.y + size.y))};
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
    if (chosen_) close();
}

}  // namespace kit
