// TEMPORARY STUB: no-op implementation so that the rest of the program links while the
// real kit is written. Replace wholesale.
#include "WindowKit.h"

namespace kit {

const Color Color::transparent{0, 0, 0, 0};
const Color Color::yellow{255, 255, 0, 255};

Widget::Widget(Point location, unsigned width, unsigned height)
    : location_(location), width_(width), height_(height) {}
Widget::~Widget() = default;
void Widget::setCallback(std::function<void()> callback) { callback_ = std::move(callback); }
void Widget::fire() const { if (callback_) callback_(); }

Button::Button(Point location, unsigned width, unsigned height, std::string label)
    : Widget(location, width, height), label_(std::move(label)) {}
void Button::setButtonColor(Color color) { face_ = color; }
bool Button::update() { return false; }

CheckBox::CheckBox(Point location, unsigned width, unsigned height, std::string label)
    : Widget(location, width, height), label_(std::move(label)) {}
bool CheckBox::update() { return false; }

DropdownList::DropdownList(Point location, unsigned width, unsigned height,
                           std::vector<std::string>& initialOptions)
    : Widget(location, width, height), options_(initialOptions) {}
std::string DropdownList::getSelectedValue() const { return options_.at(selected_); }
std::optional<Point> DropdownList::option_center(std::size_t) const { return std::nullopt; }
bool DropdownList::update() { return false; }

Slider::Slider(Point location, unsigned width, unsigned height, int min, int max,
               int initialValue, int step)
    : Widget(location, width, height), min_(min), max_(max), step_(step), value_(initialValue) {}
bool Slider::update() { return false; }

struct AnimationWindow::Impl {
    int width = 0;
    int height = 0;
    bool close = false;
    Image frame;
    std::vector<DrawnText> texts;
};

AnimationWindow::AnimationWindow(int, int, int width, int height, const std::string&)
    : impl_(std::make_unique<Impl>()) {
    impl_->width = width;
    impl_->height = height;
}
AnimationWindow::~AnimationWindow() = default;
void AnimationWindow::next_frame() {}
bool AnimationWindow::should_close() const { return impl_->close; }
void AnimationWindow::close() { impl_->close = true; }
void AnimationWindow::setBackgroundColor(Color) {}
void AnimationWindow::draw_rectangle(Point, int, int, Color, Color) {}
void AnimationWindow::draw_text(Point, const std::string&, Color, unsigned, Font) {}
void AnimationWindow::wait_for(double) {}
bool AnimationWindow::is_key_down(KeyboardKey) const { return false; }
Point AnimationWindow::get_mouse_coordinates() const { return {}; }
bool AnimationWindow::is_left_mouse_button_down() const { return false; }
bool AnimationWindow::is_right_mouse_button_down() const { return false; }
void AnimationWindow::show_error_dialog(const std::string&) const {}
void AnimationWindow::add(Widget&) {}
int AnimationWindow::width() const { return impl_->width; }
int AnimationWindow::height() const { return impl_->height; }
void AnimationWindow::inject_mouse_motion(Point) {}
void AnimationWindow::inject_mouse_button(MouseButton, bool) {}
void AnimationWindow::inject_key(KeyboardKey, bool) {}
void AnimationWindow::inject_close_request() { impl_->close = true; }
void AnimationWindow::set_frame_capture(bool) {}
const Image& AnimationWindow::last_frame() const { return impl_->frame; }
const std::vector<DrawnText>& AnimationWindow::last_frame_texts() const { return impl_->texts; }
void AnimationWindow::set_error_dialog_handler(std::function<void(const std::string&)>) {}

}  // namespace kit
