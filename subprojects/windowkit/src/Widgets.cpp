// The widgets draw themselves with Dear ImGui inside the window's widget layer; the window
// has made the ImGui frame current and pushed a unique ID for each widget.

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "GuiConvert.h"
#include "WindowKit.h"

namespace kit {

namespace {

// Gives the next framed item (check box, list, slider) the widget's height, by padding
// the text vertically.
class FrameHeight {
public:
    explicit FrameHeight(unsigned height) {
        const float padding =
            std::max(0.0f, (static_cast<float>(height) - ImGui::GetFontSize()) / 2);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            ImVec2(ImGui::GetStyle().FramePadding.x, padding));
    }
    ~FrameHeight() { ImGui::PopStyleVar(); }
    FrameHeight(const FrameHeight&) = delete;
    FrameHeight& operator=(const FrameHeight&) = delete;
};

// How much of its colour a dimmed button keeps: enough to read, plainly not ready.
constexpr float DIMMED_ALPHA = 0.4f;

void place(const Widget& widget) {
    ImGui::SetCursorScreenPos(detail::to_gui(widget.position()));
}

}  // namespace

Widget::Widget(Point location, unsigned width, unsigned height)
    : location_(location), width_(width), height_(height) {}

Widget::~Widget() = default;

void Widget::setCallback(std::function<void()> callback) { callback_ = std::move(callback); }

void Widget::setTooltip(std::string tooltip) { tooltip_ = std::move(tooltip); }

void Widget::fire() const {
    if (callback_) callback_();
}

Button::Button(Point location, unsigned width, unsigned height, std::string label)
    : Widget(location, width, height) {
    setLabel(std::move(label));
}

void Button::setButtonColor(Color color) { face_ = color; }

void Button::setLabel(std::string label) {
    label_ = std::move(label);
    // ImGui names an item by the text after "###" alone, so that a press and its release
    // still make a click when the label changes in between.
    gui_label_ = label_ + "###button";
}

bool Button::update() {
    place(*this);
    if (face_) ImGui::PushStyleColor(ImGuiCol_Button, detail::to_gui(*face_));
    if (dimmed_) ImGui::PushStyleVar(ImGuiStyleVar_Alpha, DIMMED_ALPHA);
    const bool clicked = ImGui::Button(
        gui_label_.c_str(), ImVec2(static_cast<float>(width()), static_cast<float>(height())));
    if (dimmed_) ImGui::PopStyleVar();
    if (face_) ImGui::PopStyleColor();
    return clicked;
}

CheckBox::CheckBox(Point location, unsigned width, unsigned height, std::string label)
    : Widget(location, width, height), label_(std::move(label)) {}

bool CheckBox::update() {
    place(*this);
    const FrameHeight frame(height());
    return ImGui::Checkbox(label_.c_str(), &ticked_);
}

DropdownList::DropdownList(Point location, unsigned width, unsigned height,
                           std::vector<std::string>& initialOptions)
    : Widget(location, width, height),
      options_(initialOptions),
      option_centers_(initialOptions.size()) {}

std::string DropdownList::getSelectedValue() const {
    return options_.empty() ? std::string() : options_[selected_];
}

void DropdownList::select(std::size_t index) {
    if (index < options_.size()) selected_ = index;
}

std::optional<Point> DropdownList::option_center(std::size_t index) const {
    return index < option_centers_.size() ? option_centers_[index] : std::nullopt;
}

bool DropdownList::update() {
    place(*this);
    const FrameHeight frame(height());
    ImGui::SetNextItemWidth(static_cast<float>(width()));
    if (!ImGui::BeginCombo("##options", getSelectedValue().c_str(),
                           ImGuiComboFlags_HeightLargest)) {
        return false;
    }
    // ImGui keeps a list hidden in the frame it opens, while it measures it: its options
    // are shown, and have their places, from the next frame on.
    const bool shown = !ImGui::IsWindowAppearing();
    bool chosen = false;
    const ImVec2 option_size(0, ImGui::GetFontSize() + ImGui::GetStyle().FramePadding.y);
    for (std::size_t i = 0; i < options_.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::Selectable(options_[i].c_str(), i == selected_, 0, option_size)) {
            selected_ = i;
            chosen = true;
        }
        if (shown) {
            const ImVec2 min = ImGui::GetItemRectMin();
            const ImVec2 max = ImGui::GetItemRectMax();
            option_centers_[i] = Point{static_cast<int>((min.x + max.x) / 2),
                                       static_cast<int>((min.y + max.y) / 2)};
        }
        ImGui::PopID();
    }
    ImGui::EndCombo();
    return chosen;
}

Slider::Slider(Point location, unsigned width, unsigned height, int min, int max,
               int initialValue, int step)
    : Widget(location, width, height),
      min_(min),
      max_(std::max(min, max)),
      step_(std::max(step, 1)),
      value_(snapped(initialValue)) {}

int Slider::snapped(int value) const {
    const long long span = static_cast<long long>(max_) - min_;
    const long long highest_step = span / step_;
    const long long steps =
        std::llround(static_cast<double>(static_cast<long long>(value) - min_) / step_);
    return static_cast<int>(min_ + std::clamp(steps, 0LL, highest_step) * step_);
}

bool Slider::update() {
    place(*this);
    const FrameHeight frame(height());
    ImGui::SetNextItemWidth(static_cast<float>(width()));
    int dragged = value_;
    ImGui::SliderInt("##value", &dragged, min_, max_, "%d", ImGuiSliderFlags_AlwaysClamp);
    const int value = snapped(dragged);
    if (value == value_) return false;
    value_ = value;
    return true;
}

}  // namespace kit
