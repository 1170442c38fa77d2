#pragma once

// The window kit: one window with a frame loop, polled input, simple drawing and a few
// immediate-mode widgets. Everything runs on the calling thread; nothing here starts a
// thread or a timer.
//
// A frame is everything drawn between two calls of next_frame(). next_frame() takes in the
// input that arrived meanwhile, draws the registered widgets over the frame (they react to
// that input at once), shows it, starts the next frame cleared to the background colour
// and finally runs the callback of the widget operated, if any. Input is polled: the key
// and mouse states are those left by the events processed during the last next_frame()
// and do not change until the next one.
//
// The program draws and reads the mouse in design coordinates: the drawing area's size as
// given when the window was opened. Whatever size the window has on the screen, the kit
// shows the design at one uniform scale, as large as fits, centred, with the spare margin
// in the background colour, and maps mouse positions back into the design exactly; on a
// high-density display it draws with all of the display's pixels.
//
// The last section ("Test seams") lets a test drive the kit headless (see
// use_headless_display): inject input exactly as the real event queue would deliver it,
// read back the pixels and texts of a frame, and replace the error dialog so that nothing
// blocks.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

namespace detail {
struct TexelStore;
}

// Whether the kit runs in a web browser (compiled by Emscripten): a page, where the
// browser owns the window and a program that ended would leave a dead canvas behind.
#ifdef __EMSCRIPTEN__
inline constexpr bool IN_BROWSER = true;
#else
inline constexpr bool IN_BROWSER = false;
#endif

// Makes every window opened afterwards headless: SDL's "dummy" video driver, which shows
// nothing, draws with the software renderer and never waits for a user (see
// show_error_dialog). For tests, benchmarks and tools that draw without a display; call it
// before the first window opens. A video driver named in the environment (SDL_VIDEODRIVER)
// still wins, so that one can watch them in a real window.
void use_headless_display();

// A position in design coordinates (window pixels while the window has its design size):
// origin at the top-left corner, y grows downwards.
struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

// Red, green, blue and alpha bytes, in that order.
struct Color {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    unsigned char alpha = 255;

    constexpr Color() = default;
    constexpr Color(unsigned char r, unsigned char g, unsigned char b, unsigned char a = 255)
        : red(r), green(g), blue(b), alpha(a) {}
    friend constexpr bool operator==(const Color&, const Color&) = default;

    static const Color transparent;  // (0, 0, 0, 0): as a border colour, "no border"
    static const Color yellow;       // (255, 255, 0, 255)
};

// Fonts for draw_text. arial is a sans-serif face with Arial's metrics where the system
// has one; otherwise the kit's built-in font.
enum class Font { arial };

// The keys the kit reports. R, S and P are the keys that type those letters whatever the
// layout; the keypad's Enter, + and - are keys of their own, apart from the main
// keyboard's. RIGHT, LEFT, UP and DOWN are the arrow keys; F1, F10 and F12 are the function keys. The two Ctrl keys are keys of their own too (see
// AnimationWindow::is_ctrl_down).
enum class KeyboardKey {
    R,
    BACKSPACE,
    ESCAPE,
    ENTER,
    NUMPAD_ENTER,
    NUMPAD_PLUS,
    NUMPAD_MINUS,
    PLUS,
    MINUS,
    SPACE,
    RIGHT,
    S,
    P,
    F12,
    F1,
    LEFT_CTRL,
    RIGHT_CTRL,
    M,
    H,
    W,
    B,
    G,
    D,
    LEFT,
    V,
    C,
    HOME,
    PAGE_DOWN,
    PAGE_UP,
    K,
    A,
    N,
    X,
    UP,
    DOWN,
    F10,
    // Alt pressed and released again with no other key or button in between, reported at
    // its release (a desktop's way of reaching the menu bar); Alt held as a modifier is
    // never reported, and is_key_down is false for it.
    ALT_ALONE,
};

enum class MouseButton { left, right, middle };

// The pixels of one frame, row by row from the top. A frame's picture is at the window's
// design size, width() by height() as given when it was opened, whatever size the window
// has on the screen. While the window shows the design unscaled, the picture holds the
// very pixels shown; scaled, its rectangles are painted at the design size and the
// widgets and texts drawn over them there, with the letters of the font rasterised for
// the window's scale.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A picture the program keeps from frame to frame and changes a texel at a time, drawn
// scaled by AnimationWindow::draw_image: a board of a million cells as one texel each,
// where a rectangle a cell would cost far too much. The window paints again only the part
// of it whose texels changed since the frame it last showed. Copies share the texels.
class TexelImage {
public:
    // width by height texels, every one `fill`.
    TexelImage(int width, int height, Color fill);
    int width() const;
    int height() const;
    Color at(int x, int y) const;
    // Changes one texel; a texel set to the colour it has is no change.
    void set(int x, int y, Color color);

private:
    friend class AnimationWindow;
    std::shared_ptr<detail::TexelStore> store_;
};

// Where a TexelImage lands in the design: texel (x, y) covers the design's square of side
// `texel_size` whose top-left corner is (origin_x + x * texel_size, origin_y + y *
// texel_size). A pixel shows the texel its middle lies in.
struct ImagePlacement {
    double origin_x = 0;
    double origin_y = 0;
    double texel_size = 1;
    friend constexpr bool operator==(const ImagePlacement&, const ImagePlacement&) = default;
};

// One draw_text call, as recorded for a frame.
struct DrawnText {
    Point position;
    std::string text;
    Color color;
    unsigned font_size = 0;
    friend bool operator==(const DrawnText&, const DrawnText&) = default;
};

// A control drawn and run by the window it was added to. Widgets are neither copied nor
// moved: the window refers to them.
class Widget {
public:
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // The callback runs inside next_frame(), synchronously, when the user has operated
    // the widget in that frame (see AnimationWindow::add for which one runs).
    void setCallback(std::function<void()> callback);
    // One line shown beside the pointer once it has rested on the widget for a moment
    // (TOOLTIP_DELAY_SECONDS); none while empty.
    void setTooltip(std::string tooltip);
    const std::string& tooltip() const { return tooltip_; }

    Point position() const { return location_; }
    unsigned width() const { return width_; }
    unsigned height() const { return height_; }
    // The middle of the widget: where a click on it lands.
    Point center() const {
        return {location_.x + static_cast<int>(width_) / 2,
                location_.y + static_cast<int>(height_) / 2};
    }

protected:
    Widget(Point location, unsigned width, unsigned height);

private:
    friend class AnimationWindow;
    // Draws the widget into the current frame; true when the user operated it now.
    virtual bool update() = 0;
    void fire() const;

    Point location_;
    unsigned width_;
    unsigned height_;
    std::function<void()> callback_;
    std::string tooltip_;
};

// How long the pointer rests on a widget or a menu item before its tooltip shows.
inline constexpr double TOOLTIP_DELAY_SECONDS = 0.5;

// Reports a click: one callback per click, at the release over the button.
class Button : public Widget {
public:
    Button(Point location, unsigned width, unsigned height, std::string label);
    // The face colour; the kit's hover and pressed colours and the label colour stay.
    void setButtonColor(Color color);
    // A new label, shown from the next frame; a click under way is not lost by it.
    void setLabel(std::string label);
    const std::string& label() const { return label_; }
    // Drawn faded, as a button with nothing to act on looks; it still reports clicks.
    void setDimmed(bool dimmed) { dimmed_ = dimmed; }
    bool dimmed() const { return dimmed_; }

private:
    bool update() override;
    std::string label_;
    std::string gui_label_;  // label_ as ImGui shows and names it
    std::optional<Color> face_;
    bool dimmed_ = false;
};

// A box that a left click ticks or unticks; each such click is reported.
class CheckBox : public Widget {
public:
    CheckBox(Point location, unsigned width, unsigned height, std::string label);
    // Ticks or unticks the box, as the program chose it (no callback).
    void setTicked(bool ticked) { ticked_ = ticked; }
    bool ticked() const { return ticked_; }

private:
    bool update() override;
    std::string label_;
    bool ticked_ = false;
};

// Shows the selected option (option 0 at first); a click opens a list of every option,
// and a click on an option selects it and is reported, also when it was selected already.
class DropdownList : public Widget {
public:
    DropdownList(Point location, unsigned width, unsigned height,
                 std::vector<std::string>& initialOptions);
    std::string getSelectedValue() const;
    // Shows option `index` as the selected one, as the program chose it (no callback);
    // an index beyond the options changes nothing.
    void select(std::size_t index);

    // Test seam: where option `index` was shown the last time the list was open, or
    // nothing if it never was. The list shows from the frame after the click opening it.
    std::optional<Point> option_center(std::size_t index) const;

private:
    bool update() override;
    std::vector<std::string> options_;
    std::size_t selected_ = 0;
    std::vector<std::optional<Point>> option_centers_;
};

// An integer in [min, max] in multiples of step from min; every change the user makes is
// reported.
//
// A step below 1 counts as 1, a max below min as min; the initial value is moved to the
// nearest allowed one.
class Slider : public Widget {
public:
    Slider(Point location, unsigned width, unsigned height, int min, int max,
           int initialValue, int step);
    int getValue() const { return value_; }

private:
    bool update() override;
    int snapped(int value) const;  // the allowed value nearest to `value`
    int min_;
    int max_;
    int step_;
    int value_;
};

// One line of a menu: a command with the key that does the same, or a separator.
struct MenuItem {
    enum class Mark { none, check, radio };
    std::string label;     // empty: a separator line
    std::string shortcut;  // the key, as the user finds it on the keyboard; may be empty
    std::string tooltip;   // one line, shown after a short rest of the pointer
    bool enabled = true;   // a disabled item shows greyed and cannot be chosen
    Mark mark = Mark::none;  // a toggle (check mark) or one of a choice (radio dot)
    bool marked = false;
};
struct Menu {
    std::string title;
    std::vector<MenuItem> items;
};
// An item by its menu's place in the bar and its own in the menu.
struct MenuChoice {
    std::size_t menu = 0;
    std::size_t item = 0;
    friend constexpr bool operator==(const MenuChoice&, const MenuChoice&) = default;
};

// A bar of menu titles in a strip of the window, as desktop programs have it. A click on a
// title opens its menu below it (and closes it again); while one is open, the pointer on
// another title opens that one; a click on an item chooses it (reported, and the bar
// closes), a click elsewhere closes the bar without reaching what lies under it. The
// keyboard works it through open, move_menu, move_item, choose and close, which the
// program calls for the keys it reads. The menus are asked of `menus` anew for every
// frame, so that marks and greyed items follow the program's state.
class MenuBar : public Widget {
public:
    MenuBar(Point location, unsigned width, unsigned height, std::function<std::vector<Menu>()> menus);

    bool is_open() const { return open_.has_value(); }
    std::optional<std::size_t> open_menu() const { return open_; }
    // The item the keyboard would choose, in the open menu.
    std::optional<std::size_t> highlighted_item() const { return highlighted_; }
    // Opens menu `menu` with its first enabled item highlighted.
    void open(std::size_t menu = 0);
    void close();
    // The menu `by` places to the right (left when negative), round the bar.
    void move_menu(int by);
    // The enabled item `by` places down (up when negative), round the menu.
    void move_item(int by);
    // Chooses the highlighted item and closes the bar: the item, or nothing where none
    // is highlighted or it is disabled.
    std::optional<MenuChoice> choose();
    // The item the pointer chose in the frame last drawn (what the callback serves).
    std::optional<MenuChoice> chosen() const { return chosen_; }
    // While true the pointer is the menus': the bar is open, or the press that closed it
    // is still held. The rest of the window leaves the mouse alone then.
    bool holds_pointer() const { return open_.has_value() || swallowing_press_; }

    // Test seams: where the title of `menu` was drawn last, and item `item` of the open
    // menu (from the frame after the one that opened it).
    std::optional<Point> title_center(std::size_t menu) const;
    std::optional<Point> item_center(std::size_t item) const;

private:
    bool update() override;
    void draw_titles(const std::vector<Menu>& menus);
    void draw_open_menu(const Menu& menu);
    std::optional<std::size_t> first_enabled(const Menu& menu, std::size_t from, int direction) const;

    std::function<std::vector<Menu>()> menus_;
    std::optional<std::size_t> open_;
    std::optional<std::size_t> highlighted_;
    std::optional<MenuChoice> chosen_;
    bool swallowing_press_ = false;
    bool open_by_press_ = false;  // opened in this frame by a click on a title
    std::vector<Point> title_centers_;
    std::vector<std::optional<Point>> item_centers_;
    std::optional<Point> menu_top_left_;
    std::optional<std::pair<Point, Point>> menu_box_;  // the open menu's corners, as drawn last
};

class AnimationWindow {
public:
    // Opens and shows a window at screen position (x, y) with a drawing area of width by
    // height pixels, the design size. Where the screen's usable area (less its panels)
    // has no room for that, the window opens at the largest size of the same shape that
    // fits, inside that area. The user can resize it, down to a third of the design size,
    // and maximise it. Throws std::runtime_error when the graphics backend, the window or
    // its renderer cannot start. The real display presents with vsync.
    //
    // A window nobody can see is opened only when asked for, through SDL_VIDEODRIVER or
    // use_headless_display(). Where there is no display to show it on (no X11 or Wayland
    // display), the constructor throws a std::runtime_error whose message begins with
    // "no display available: ", rather than running a program nobody sees.
    AnimationWindow(int x, int y, int width, int height, const std::string& title);
    ~AnimationWindow();
    AnimationWindow(const AnimationWindow&) = delete;
    AnimationWindow& operator=(const AnimationWindow&) = delete;

    // Takes in the pending input (key and mouse states, a close request: from the window,
    // or SIGINT, SIGTERM or SIGHUP sent to the process while a window is open), draws and runs
    // the added widgets, shows the frame and starts a new one cleared to the background.
    // The callback of an operated widget runs last, when the new frame has begun: it may
    // draw into that frame and may itself call next_frame().
    void next_frame();
    // next_frame() for a loop that waits for the user, with nothing moving: a frame just
    // like the one on the screen (the same rectangles, texts and widgets, no input taken
    // in, the window unchanged) is not shown again, for it would change nothing. Once a
    // few frames in a row have been alike, the call then sleeps until input or a change
    // of the window arrives, or for longest_wait seconds at most (the time until the
    // caller's next timed change), and returns; the next frame answers the input.
    void next_frame_at_rest(double longest_wait);
    // True once a close was requested, by the user or through close(). The window stays
    // open and working until it is destroyed.
    bool should_close() const;
    void close();
    // Whether a drop-down list's options (or another of the widgets' pop-ups) are open,
    // as left by the last next_frame(); close_popups() closes every one of them, and the
    // next frame shows none.
    bool has_open_popup() const;
    void close_popups();

    // Stores the background colour and at once clears the whole frame to it. Until the
    // first call the background is white.
    void setBackgroundColor(Color color);
    // Fills the rectangle; then, unless borderColor is Color::transparent, outlines it in
    // borderColor on its own outermost pixels. Rectangles are painted opaque: the alpha
    // byte is written as it is, not blended.
    void draw_rectangle(Point topLeftPoint, int width, int height, Color color,
                        Color borderColor = Color::transparent);
    // Paints the part of `image` placed as `placement` that lies in the rectangle of
    // width by height at `clip`, like a rectangle of the frame: over the rectangles drawn
    // before it, under those drawn after it and under all text. Only the rectangle is
    // painted; texels beyond the image's edge, if the rectangle reaches them, show its
    // nearest edge texel.
    void draw_image(const TexelImage& image, const ImagePlacement& placement, Point clip, int width, int height);
    // One line of text with its top-left corner at the point. Text, like the widgets, is
    // drawn over the rectangles of the same frame.
    void draw_text(Point topLeftPoint, const std::string& textToShow, Color color,
                   unsigned fontSize, Font font);

    // Blocks the calling thread for the given time.
    static void wait_for(double seconds);

    // Input as left by the last next_frame(). Key auto-repeat is ignored; a key never
    // pressed is up. A press and a release that arrive within one frame leave the key up
    // (take_key_presses has the press), and a button down for that frame and up from the
    // next, so that a click quicker than a frame still counts, for the widgets too. The
    // pointer is in design coordinates; on the margin around a scaled design it lies
    // outside the design (negative, or beyond width() or height()).
    bool is_key_down(KeyboardKey key) const;
    // The key presses the frames took in since the last call, each once, in the order they
    // came: also a press released again within the same frame, and each of several taps
    // of a key while a frame was slow. Auto-repeat is no press, and neither is one that
    // answered the error box.
    std::vector<KeyboardKey> take_key_presses();
    Point get_mouse_coordinates() const;
    bool is_left_mouse_button_down() const;
    bool is_right_mouse_button_down() const;
    // Either Ctrl key held, as left by the last next_frame().
    bool is_ctrl_down() const;
    bool is_middle_mouse_button_down() const;
    // The steps the mouse wheel turned during the events the last next_frame() took in:
    // positive away from the user (to zoom in, by custom), negative toward.
    int mouse_wheel_steps() const;

    // A finger on a touch screen (in a web browser too) is the left mouse button, as SDL
    // hands it over, unless it comes down on a cell of the board given here. There it is
    // read as a gesture, each the mouse a user of the board would use:
    //  - a tap (up again within half a second, still on its cell) is a right click on the
    //    cell, the button down for one frame;
    //  - a drag (the finger moved on to another cell) is a left press on the cell touched,
    //    down for one frame there before the pointer follows the finger;
    //  - a long press (held on its cell for half a second) is a left press on the cell, and
    //    the finger goes on as the left button.
    // `cell_at` names the cell under a design point (by any two numbers, as x and y), or
    // nothing where a finger is to stay the left button; it is asked while next_frame()
    // takes in the input, so it answers for the frame last drawn. The mouse never changes.
    void set_touch_board(std::function<std::optional<Point>(Point design_point)> cell_at);

    // Files dropped onto the window (from a file manager, say) are handed to this function
    // by next_frame(), one call per file with its path, after the callback of the widget
    // operated in that frame. A file dropped while the function is empty is ignored, and so
    // is text dragged onto the window.
    void set_file_drop_handler(std::function<void(const std::string& path)> handler);

    // Keeps a picture of the next frame shown (widgets and text included) in last_frame(),
    // for a program that saves what is on screen. The picture is at design size (Image).
    void capture_next_frame();

    // A modal message box titled "Error" with the message (UTF-8) and an OK button;
    // returns when the user has dismissed it. The message also goes to the standard
    // error, whatever box shows it. Not to be called from inside a widget's drawing.
    //
    // It is the system's own message box where the system has one (Windows, macOS) and it
    // can be shown. Elsewhere (X11, Wayland: SDL's box there cuts the text at its first
    // letter beyond ASCII unless the locale is UTF-8, and no termination request reaches
    // it) the kit shows the box inside the window, over the frame last shown: Return, the
    // keypad's Enter, Esc or a click on OK dismisses it, and a close request (SIGTERM and
    // the like included) ends it too (and stays recorded for should_close). The input
    // that answers the box is the box's own: the program sees neither the press nor the
    // release; input that follows it is left for the next frame.
    //
    // Headless there is no user to answer: the message goes to the standard error, and
    // the in-window box takes only the input already queued (as a test injects it) and
    // returns as soon as that has answered it or is used up. It never waits.
    void show_error_dialog(const std::string& message) const;

    // Registers a widget, which must outlive the window's use of it. Each next_frame()
    // draws the widgets in registration order; at most one callback runs per frame: that
    // of the first widget in this order that reports an interaction.
    void add(Widget& widget);

    // The design size, whatever size the window has on the screen.
    int width() const;
    int height() const;
    // The video driver and the renderer drawing this window, as SDL names them (say
    // "x11 opengl"): what a frame measurement was taken on.
    std::string graphics_backend() const;

    // ---- Test seams ----
    // Each call queues an event that the next next_frame() processes exactly like one
    // from the real display. Buttons and keys act at the pointer's injected position.
    // Pointer positions are in window points, as the display reports them: the same as
    // design coordinates while the window has its design size (see window_point_of).
    void inject_mouse_motion(Point position);
    void inject_mouse_button(MouseButton button, bool down);
    // A finger on a touch screen as SDL hands it to a program: moving the pointer, and
    // pressing the left button (see set_touch_board), both marked as the finger's.
    void inject_touch_motion(Point position);
    void inject_touch(bool down);
    void inject_key(KeyboardKey key, bool down);
    // The wheel turned by `steps` (positive away from the user) at the pointer.
    void inject_mouse_wheel(int steps);
    void inject_close_request();
    // A file dropped onto the window, as the display reports it.
    void inject_file_drop(const std::string& path);
    // The window resized to width by height points, as by the user; the next
    // next_frame() shows it at the new size.
    void inject_resize(int width, int height);
    // A window point that the kit, at the window's size as of the last next_frame(),
    // maps to the design point: where a user points to reach it.
    Point window_point_of(Point design_point) const;

    // While on, next_frame() keeps a copy of each frame as shown, widgets and text
    // included, in last_frame(), at design size (Image).
    void set_frame_capture(bool on);
    // The picture kept last, by the frame capture or capture_next_frame().
    const Image& last_frame() const;
    // The same frame as the window showed it, at the renderer's output size: the design
    // scaled and centred in its margins (the same pixels as last_frame() while unscaled).
    const Image& last_screen_frame() const;
    // The draw_text calls of the frame last shown.
    const std::vector<DrawnText>& last_frame_texts() const;
    // How many frames the window has shown so far (a frame at rest left unshown is not
    // counted).
    long frames_shown() const;

    // Replaces the error dialog of every window (an empty function restores it).
    static void set_error_dialog_handler(std::function<void(const std::string&)> handler);

private:
    struct Impl;
    // Draws every widget; the first one operated, or nothing.
    const Widget* run_widgets() const;
    // Ends a frame shown or left unshown: the next one begins, and the operated widget's
    // callback and the file drop handler run.
    void finish_frame(const Widget* operated);
    std::unique_ptr<Impl> impl_;
};

// A file the program wrote for its user to take away: a board saved, a picture. On a
// desktop the file is already where the user finds it, and nothing happens. In a web
// browser the program's files live inside the page; there the page downloads the file
// (under the last part of its path), and a picture is removed from the page after that.
void hand_file_to_user(const std::string& path);

}  // namespace kit
