// The window: SDL2 for the window, the renderer, events and the message box; Dear ImGui,
// drawn through its SDL_Renderer back end, for the widgets and all text.
//
// Dear ImGui reads input only from what the kit hands it in ImGuiIO, never from SDL: its
// SDL platform back end asks SDL for the pointer, which under the headless driver (no
// mouse focus) never sees the events the test seams push.
//
// The program draws, and reads the mouse, in its design coordinates: the size it opened
// the window with. The kit shows that picture at whatever size the window has (see
// Viewport.h): the rectangles painted at the scaled size, the widgets' and texts' shapes
// scaled on their way to the renderer, and the font rasterised anew for the scale, so
// that text stays sharp. At the design size nothing is scaled or moved at all.
//
// Index of this file:
//   [SECTION] Start-up: the video driver, the window, the renderer, the font, the style
//   [SECTION] The frame loop: input, widgets, drawing, presenting, the window's size
//   [SECTION] Drawing, polled input, the widgets registered, the size
//   [SECTION] The error dialog, and the box drawn inside the window where it cannot show
//   [SECTION] Files dropped onto the window, the picture of a frame
//   [SECTION] Test seams

#include "WindowKit.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>

#include "Browser.h"
#include "ErrorBox.h"
#include "FontFile.h"
#include "GuiFrameCopy.h"
#include "GuiConvert.h"
#include "Tooltip.h"
#include "Input.h"
#include "RectLayer.h"
#include "SdlError.h"
#include "Touch.h"
#include "Viewport.h"

namespace kit {

const Color Color::transparent{0, 0, 0, 0};
const Color Color::yellow{255, 255, 0, 255};

namespace {

// ---- [SECTION] Start-up: the video driver, the window, the renderer, the font, the style

constexpr Color DEFAULT_BACKGROUND{255, 255, 255};

// The size the Arial face is baked at: that of the panel text and the widget labels.
// Text at other sizes scales it.
constexpr float BAKED_FONT_SIZE = 16.0f;

// Faces with Arial's metrics, the first usable one wins; without any, ImGui's built-in
// font.
const std::vector<std::filesystem::path> ARIAL_LIKE_FONTS = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "C:/Windows/Fonts/arial.ttf",
};

constexpr const char* HEADLESS_DRIVER = "dummy";
// SDL's video drivers that show nobody anything: "offscreen", which SDL 2.26 falls back to
// on its own where it finds no display, "dummy", and "evdev" (dummy video with the input
// devices of the console).
constexpr std::string_view INVISIBLE_DRIVERS[] = {"offscreen", HEADLESS_DRIVER, "evdev"};
// Where SDL's message box is a program of its own in another process rather than the
// system's (X11, Wayland): it reads UTF-8 only under a UTF-8 locale, cutting the message at
// its first other letter, and neither a termination request nor a close request reaches
// it. The kit's own box stands in there. So it does in a web browser, where SDL's box is
// the browser's alert(), which stops the page and looks like none of it.
constexpr std::string_view DRIVERS_WITHOUT_SYSTEM_BOX[] = {"x11", "wayland", "emscripten"};

// While the in-window error box is up on a real display, the kit sleeps until input
// arrives, and draws the box again at least this often.
constexpr Uint32 ERROR_BOX_REDRAW_MS = 250;

// Shown instead of the message box when set, by every window.
std::function<void(const std::string&)>& error_dialog_handler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

using detail::throw_sdl_error;

bool same_driver(std::string_view a, std::string_view b) {
    return a.size() == b.size() && SDL_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Whether SDL_VIDEODRIVER (set in the environment, or by use_headless_display) asks for
// just this driver.
bool driver_was_asked_for(std::string_view driver) {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return hint != nullptr && same_driver(hint, driver);
}

bool any_driver_asked_for() {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return hint != nullptr && *hint != '\0';
}

bool current_driver_is_one_of(const std::string_view* first, const std::string_view* last) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    return std::any_of(first, last, [&](std::string_view name) { return same_driver(name, driver); });
}

// True where the window shows nobody anything, so that nobody can answer it either.
bool invisible() {
    return current_driver_is_one_of(std::begin(INVISIBLE_DRIVERS), std::end(INVISIBLE_DRIVERS));
}

// An invisible window must not reach for the system's box either: with a display at hand
// SDL would show it there, and wait for a user the test or tool does not have.
bool system_box_fits() {
    return !invisible() && !current_driver_is_one_of(std::begin(DRIVERS_WITHOUT_SYSTEM_BOX),
                                                     std::end(DRIVERS_WITHOUT_SYSTEM_BOX));
}

[[noreturn]] void throw_no_display(const std::string& reason) {
    throw std::runtime_error("no display available: " + reason);
}

// Why SDL found no screen: the display the environment names did not answer, or none is
// named.
std::string no_screen_reason() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* named = SDL_getenv(variable);
        if (named != nullptr && *named != '\0') {
            return std::string("could not open the display \"") + named + "\" (named by " +
                   variable + ")";
        }
    }
    return "found no screen to open the window on (under X11 the DISPLAY variable names it, "
           "under Wayland WAYLAND_DISPLAY)";
}

#ifdef SIGHUP
// A closed terminal or an ended session hangs up: that is a request to end, as SIGTERM
// is, which SDL turns into a close request. SDL's handler takes it from here.
extern "C" void hang_up_as_termination(int) { std::raise(SIGTERM); }
#endif

// SIGHUP as SIGTERM while the window is open, unless the program was told to ignore it
// (nohup) or handles it itself.
class HangUpAsTermination {
public:
    HangUpAsTermination() {
#ifdef SIGHUP
        const auto previous = std::signal(SIGHUP, hang_up_as_termination);
        installed_ = previous == SIG_DFL;
        if (!installed_ && previous != SIG_ERR) std::signal(SIGHUP, previous);
#endif
    }
    ~HangUpAsTermination() {
#ifdef SIGHUP
        if (installed_) std::signal(SIGHUP, SIG_DFL);
#endif
    }
    HangUpAsTermination(const HangUpAsTermination&) = delete;
    HangUpAsTermination& operator=(const HangUpAsTermination&) = delete;

private:
    bool installed_ = false;
};

// SDL's video subsystem is reference-counted: each window holds one reference.
class VideoSubsystem {
public:
    VideoSubsystem() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (!any_driver_asked_for()) {
                throw_no_display(no_screen_reason() + ": " + SDL_GetError());
            }
            throw_sdl_error("Cannot start SDL video");
        }
        // Where it finds no display, SDL settles for a driver that shows nothing; the
        // program would then run for ever unseen.
        if (invisible() && !driver_was_asked_for(SDL_GetCurrentVideoDriver())) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw_no_display(no_screen_reason());
        }
    }
    ~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
using WindowHandle = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, RendererDeleter>;

// The smallest the user can make the window: a third of the design's size each way.
constexpr int SMALLEST_FRACTION = 3;

// The usable area (the screen less its panels) of the display holding `point`.
std::optional<SDL_Rect> usable_area(Point point) {
    const SDL_Point p{point.x, point.y};
    const int display = std::max(SDL_GetPointDisplayIndex(&p), 0);
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0) {
        return std::nullopt;
    }
    return area;
}

// Opens the window where it was asked for at its design size if the screen has room for
// it there, else as large as fits, the same shape (see place_window). A window nobody sees
// keeps its design size: the headless driver's pretend screen is smaller than many
// designs. The user may resize and maximise it. In a browser the page sizes the window.
WindowHandle open_window(Point wanted, detail::Size design, const std::string& title) {
    const std::optional<SDL_Rect> usable =
        invisible() || IN_BROWSER ? std::nullopt : usable_area(wanted);
    const auto placed = [&](detail::Frame frame) {
        if (!usable) return detail::Placement{wanted, design};
        return detail::place_window(design, wanted, {usable->x, usable->y},
                                    {usable->w, usable->h}, frame);
    };
    const detail::Placement first = placed({});
    SDL_Window* window = SDL_CreateWindow(
        title.c_str(), first.at.x, first.at.y, first.size.width, first.size.height,
        SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) throw_sdl_error("Cannot open the window");
    SDL_SetWindowMinimumSize(window, std::max(1, design.width / SMALLEST_FRACTION),
                             std::max(1, design.height / SMALLEST_FRACTION));
    // The title bar and borders are known once the window is up; they must fit too.
    detail::Frame frame;
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) ==
        0) {
        const detail::Placement framed = placed(frame);
        if (framed != first) {
            SDL_SetWindowSize(window, framed.size.width, framed.size.height);
            SDL_SetWindowPosition(window, framed.at.x, framed.at.y);
        }
    }
    return WindowHandle(window);
}

// The real display presents with vsync (in a browser the page's animation frames pace the
// frames instead); the invisible drivers have only the software renderer, which is also
// the fallback wherever acceleration is missing.
RendererHandle create_renderer(SDL_Window* window) {
    // SDL queues draw calls and runs them together, unless the renderer was chosen by
    // name (SDL_RENDER_DRIVER), where it assumes the program may mix in calls of the
    // graphics API itself. The kit never does: let it queue whatever renderer is chosen,
    // or each of a frame's rectangles runs through the renderer on its own.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer = nullptr;
    if (!invisible()) {
        const Uint32 vsync = IN_BROWSER ? 0 : SDL_RENDERER_PRESENTVSYNC;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    }
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) throw_sdl_error("could not create the window's renderer");
    return RendererHandle(renderer);
}

// The bytes of the first usable Arial-like face, checked and read once (a file that
// changed between a check and ImGui's own reading could still stop the program); empty
// where there is none, and ImGui's built-in font stands in.
std::vector<unsigned char> read_arial() {
    std::optional<detail::FontFile> face = detail::read_first_usable_font(ARIAL_LIKE_FONTS);
    return face ? std::move(face->bytes) : std::vector<unsigned char>{};
}

// A dark style of square shapes. Rounded corners and anti-aliased edges turn every frame
// and grab into many thin triangles, which the software renderer draws one by one: with
// them the dozen widgets of a panel cost several times the whole rest of a frame.
void apply_style() {
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.FrameRounding = 0.0f;
    style.PopupRounding = 0.0f;
    style.GrabRounding = 0.0f;
    style.AntiAliasedFill = false;
    style.AntiAliasedLines = false;
    style.GrabMinSize = 12.0f;
    style.FrameBorderSize = 1.0f;
    style.PopupBorderSize = 1.0f;
    style.WindowPadding = ImVec2(0.0f, 0.0f);
    style.SelectableTextAlign = ImVec2(0.05f, 0.5f);
    style.Colors[ImGuiCol_Text] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
    style.Colors[ImGuiCol_Border] = ImVec4(0.0f, 0.0f, 0.0f, 0.35f);
    style.Colors[ImGuiCol_FrameBg] = ImVec4(0.17f, 0.17f, 0.23f, 1.0f);
    // Opaque: an open list over the board must not let the cells show through its options.
    style.Colors[ImGuiCol_PopupBg] = ImVec4(0.13f, 0.13f, 0.18f, 1.0f);
}

// One Dear ImGui context per window, drawing with that window's renderer.
class GuiContext {
public:
    explicit GuiContext(SDL_Renderer* renderer) : context_(ImGui::CreateContext()) {
        make_current();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // the kit never writes files
        io.LogFilename = nullptr;
        font_bytes_ = read_arial();
        bake_font(1.0f);
        apply_style();
        ImGui_ImplSDLRenderer_Init(renderer);
    }
    ~GuiContext() {
        make_current();
        ImGui_ImplSDLRenderer_Shutdown();
        ImGui::DestroyContext(context_);
    }
    GuiContext(const GuiContext&) = delete;
    GuiContext& operator=(const GuiContext&) = delete;

    void make_current() const { ImGui::SetCurrentContext(context_); }

    // Rasterises the font for text shown at `scale` times its design size, so that each
    // glyph reaches the screen pixel for pixel rather than stretched; the text keeps its
    // design size in the layout. Between frames only.
    void fit_font_to(float scale) {
        if (scale == font_scale_) return;
        make_current();
        ImGui::GetIO().Fonts->Clear();
        bake_font(scale);
        // The back end makes the texture of the new raster at the next frame.
        ImGui_ImplSDLRenderer_DestroyFontsTexture();
    }

    // After the renderer lost its textures: the back end makes the font's anew at the
    // next frame, as it does only when it holds none.
    void texture_lost() const {
        make_current();
        ImGui_ImplSDLRenderer_DestroyFontsTexture();
    }

private:
    void bake_font(float scale) {
        ImGuiIO& io = ImGui::GetIO();
        ImFontConfig config;
        config.SizePixels = BAKED_FONT_SIZE * scale;
        if (font_bytes_.empty()) {
            io.Fonts->AddFontDefault(&config);
        } else {
            config.FontDataOwnedByAtlas = false;
            io.Fonts->AddFontFromMemoryTTF(font_bytes_.data(),
                                           static_cast<int>(font_bytes_.size()),
                                           config.SizePixels, &config);
        }
        io.FontGlobalScale = 1.0f / scale;
        font_scale_ = scale;
    }

    ImGuiContext* context_;
    std::vector<unsigned char> font_bytes_;  // read by the font atlas while it lives
    float font_scale_ = 0.0f;
};

// ---- [SECTION] The frame loop: input, widgets, drawing, presenting

std::optional<Uint32> window_of(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT: return event.window.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return event.key.windowID;
        case SDL_MOUSEMOTION: return event.motion.windowID;
        case SDL_MOUSEWHEEL: return event.wheel.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return event.button.windowID;
        case SDL_DROPFILE:
        case SDL_DROPTEXT: return event.drop.windowID;
        default: return std::nullopt;
    }
}

bool is_close_request(const SDL_Event& event) {
    return event.type == SDL_QUIT ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

void push_event(SDL_Event& event) {
    if (SDL_PushEvent(&event) != 1) throw_sdl_error("Cannot queue an input event");
}

}  // namespace

void use_headless_display() { SDL_SetHint(SDL_HINT_VIDEODRIVER, HEADLESS_DRIVER); }

struct AnimationWindow::Impl {
    Impl(int x, int y, int w, int h, const std::string& title)
        : window(open_window({x, y}, {w, h}, title)),
          renderer(create_renderer(window.get())),
          gui(renderer.get()),
          viewport(current_viewport({w, h})),
          rects(renderer.get(), viewport),
          window_id(SDL_GetWindowID(window.get())),
          width(w),
          height(h),
          last_gui_frame(std::chrono::steady_clock::now()) {
        rects.clear(background);
        // ImGui looks for the window under the pointer among those of the previous frame:
        // an empty frame of the widget layer lets the very first click reach a widget.
        begin_gui_frame(true);
        begin_widget_layer();
        ImGui::End();
        ImGui::EndFrame();
    }

    bool is_ours(const SDL_Event& event) const;
    detail::Viewport current_viewport(detail::Size design) const;
    void follow_window_size();
    bool take_window_change(const SDL_Event& event);
    SDL_Event in_design(SDL_Event event) const;
    bool take_in_events();
    void begin_gui_frame(bool widgets_get_input);
    void begin_widget_layer() const;
    void draw_texts(const std::vector<DrawnText>& texts) const;
    void show();
    bool alike_last_shown(const ImDrawData& gui_frame);
    void rest(double longest_wait);
    void fit_gui_to_device(ImDrawData& gui_frame) const;
    void capture_picture(ImDrawData& gui_frame);
    void read_screen(Image& into) const;

    bool take_drop(const SDL_Event& event);
    void hand_over_drops(const std::vector<std::string>& files) const;

    void run_error_box(const std::string& message, const std::function<void()>& draw_widgets);
    // The test seams' pointer and buttons, of the mouse with SDL's number `mouse`.
    void inject_motion(Point position, Uint32 mouse);
    void inject_button(Uint8 button, bool down, Uint32 mouse);
    bool error_box_done(detail::ErrorBox& box);
    bool answers_error_box(detail::ErrorBox& box, const SDL_Event& event);

    VideoSubsystem video;
    HangUpAsTermination hang_up;
    WindowHandle window;
    RendererHandle renderer;
    GuiContext gui;
    detail::Viewport viewport;  // where the design lies in the window as it is now
    detail::RectLayer rects;
    Uint32 window_id;
    int width;
    int height;
    std::chrono::steady_clock::time_point last_gui_frame;

    Color background = DEFAULT_BACKGROUND;
    bool close_requested = false;
    detail::InputState input;
    detail::TouchGestures touch;
    std::optional<Point> injected_pointer;
    std::vector<Widget*> widgets;
    std::vector<DrawnText> texts_drawn;  // of the frame being drawn
    std::vector<DrawnText> texts_shown;  // of the frame last shown
    bool capturing = false;
    bool capture_once = false;
    Image captured_screen;     // as the window showed it
    Image captured_picture;    // at the design size, where the window is scaled
    bool picture_is_screen = true;
    std::vector<std::string> files_dropped;  // since the last next_frame
    std::function<void(const std::string&)> file_drop_handler;

    // For next_frame_at_rest: the GUI frame last shown, where it showed it (any other
    // frame shown makes it unknown), and how many frames in a row have been alike since.
    detail::GuiFrameCopy gui_shown;
    bool gui_shown_known = false;
    detail::GuiFrameCopy gui_drawn;
    int frames_alike = 0;
    long frames_shown = 0;
};

// The kit runs one window at a time: events of another one are left over from a window
// already closed.
bool AnimationWindow::Impl::is_ours(const SDL_Event& event) const {
    const std::optional<Uint32> target = window_of(event);
    return !target || *target == window_id || *target == 0;
}

// Where the design lies in the window as it is now: the renderer's output has the
// drawable's full pixel count, more than the window's points on a high-density display.
detail::Viewport AnimationWindow::Impl::current_viewport(detail::Size design) const {
    detail::Size points;
    SDL_GetWindowSize(window.get(), &points.width, &points.height);
    detail::Size output;
    if (SDL_GetRendererOutputSize(renderer.get(), &output.width, &output.height) != 0) {
        throw_sdl_error("Cannot read the frame size");
    }
    return {design, output, points};
}

void AnimationWindow::Impl::follow_window_size() {
    viewport = current_viewport({width, height});
    rects.set_viewport(viewport);
}

// The event with its pointer position in design coordinates.
SDL_Event AnimationWindow::Impl::in_design(SDL_Event event) const {
    if (event.type == SDL_MOUSEMOTION) {
        const Point p = viewport.to_design({event.motion.x, event.motion.y});
        event.motion.x = p.x;
        event.motion.y = p.y;
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        const Point p = viewport.to_design({event.button.x, event.button.y});
        event.button.x = p.x;
        event.button.y = p.y;
    }
    return event;
}

// A change to the window rather than input, for the frame loop and the error box alike;
// true when the event was one. A close request, itself a window event, is to be taken
// before.
bool AnimationWindow::Impl::take_window_change(const SDL_Event& event) {
    if (event.type == SDL_RENDER_DEVICE_RESET) {
        // A graphics device lost (Direct3D can lose one) takes the textures with it.
        rects.texture_lost();
        gui.texture_lost();
        return true;
    }
    if (event.type == SDL_WINDOWEVENT) {
        // Pointer events after a resize are mapped with the new size.
        follow_window_size();
        return true;
    }
    return false;
}

bool AnimationWindow::Impl::take_in_events() {
    input.begin_frame();
    follow_window_size();
    bool any = touch.take_held_back(input);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        any = true;
        if (take_drop(event) || !is_ours(event)) continue;
        if (is_close_request(event)) {
            close_requested = true;
        } else if (!take_window_change(event)) {
            const SDL_Event in_window = in_design(event);
            if (!touch.take(in_window, input)) input.apply(in_window);
        }
    }
    return touch.press_if_held_long(input, SDL_GetTicks()) || any;
}

// Without input for the widgets they are drawn as they stand and nobody can operate them.
void AnimationWindow::Impl::begin_gui_frame(bool widgets_get_input) {
    gui.make_current();
    ImGuiIO& io = ImGui::GetIO();
    const auto now = std::chrono::steady_clock::now();
    // ImGui needs time to pass between frames; two frames in the same clock tick are
    // taken to be a millisecond apart.
    io.DeltaTime = std::max(std::chrono::duration<float>(now - last_gui_frame).count(), 0.001f);
    last_gui_frame = now;
    follow_window_size();
    gui.fit_font_to(static_cast<float>(viewport.scale()));
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.MousePos = widgets_get_input ? detail::to_gui(input.pointer()) : ImVec2(-FLT_MAX, -FLT_MAX);
    io.MouseDown[ImGuiMouseButton_Left] =
        widgets_get_input && input.is_button_down_for_widgets(MouseButton::left);
    io.MouseDown[ImGuiMouseButton_Right] =
        widgets_get_input && input.is_button_down_for_widgets(MouseButton::right);
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui::NewFrame();
}

void AnimationWindow::Impl::draw_texts(const std::vector<DrawnText>& texts) const {
    ImDrawList* layer = ImGui::GetBackgroundDrawList();
    ImFont* font = ImGui::GetFont();
    for (const DrawnText& text : texts) {
        layer->AddText(font, static_cast<float>(text.font_size), detail::to_gui(text.position),
                       detail::to_gui(text.color), text.text.c_str(),
                       text.text.c_str() + text.text.size());
    }
}

// Shows the frame's rectangles and the finished GUI frame: the rectangles below, the
// widgets and texts over them. The rectangles of the next frame start from nothing.
void AnimationWindow::Impl::show() {
    ++frames_shown;
    gui_shown_known = false;
    ImDrawData& gui_frame = *ImGui::GetDrawData();
    const bool capture = capturing || capture_once;
    capture_once = false;
    if (capture) picture_is_screen = viewport.is_identity();
    // Before the frame is scaled for the window and drawn there.
    if (capture && !picture_is_screen) capture_picture(gui_frame);
    rects.flush();
    fit_gui_to_device(gui_frame);
    ImGui_ImplSDLRenderer_RenderDrawData(&gui_frame);
    if (capture) read_screen(captured_screen);
    SDL_RenderPresent(renderer.get());
}

// Whether the frame drawn would show just what the screen shows: the same rectangles,
// texts and GUI frame as the frame last shown at rest. Keeps a copy of the GUI frame.
bool AnimationWindow::Impl::alike_last_shown(const ImDrawData& gui_frame) {
    gui_drawn.copy(gui_frame);
    return gui_shown_known && gui_shown == gui_drawn && rects.drawn() == rects.shown() &&
           texts_drawn == texts_shown;
}

// Sleeps until input or a change of the window arrives, or for longest_wait seconds. The
// event stays queued for the next frame, where it is answered.
void AnimationWindow::Impl::rest(double longest_wait) {
    double milliseconds = std::clamp(longest_wait * 1000.0, 0.0, double{std::numeric_limits<int>::max()});
    // A finger's gesture may be decided by time alone (a long press), or wait for frames.
    if (const std::optional<Uint32> limit = touch.wait_limit(SDL_GetTicks())) {
        milliseconds = std::min(milliseconds, static_cast<double>(*limit));
    }
    // A tooltip shows after a rest of the pointer, with no input to wake the window.
    if (const std::optional<double> due = detail::tooltip_due_in()) milliseconds = std::min(milliseconds, *due * 1000.0 + 1.0);
#ifdef __EMSCRIPTEN__
    detail::rest_in_browser(window_id, milliseconds);
#else
    SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds));
#endif
}

// Moves and scales the GUI frame's shapes and clipping from design coordinates to the
// renderer's output. ImGui's back end leaves the positions as they are, and SDL's own
// render scale would stretch the rectangles too and cannot centre.
void AnimationWindow::Impl::fit_gui_to_device(ImDrawData& gui_frame) const {
    if (viewport.is_identity()) return;
    const auto scale = static_cast<float>(viewport.scale());
    const ImVec2 offset = detail::to_gui(viewport.offset());
    const auto on_device = [&](ImVec2 p) {
        return ImVec2(offset.x + p.x * scale, offset.y + p.y * scale);
    };
    for (int n = 0; n < gui_frame.CmdListsCount; ++n) {
        ImDrawList& list = *gui_frame.CmdLists[n];
        for (ImDrawVert& vertex : list.VtxBuffer) vertex.pos = on_device(vertex.pos);
        for (ImDrawCmd& command : list.CmdBuffer) {
            const ImVec2 min = on_device({command.ClipRect.x, command.ClipRect.y});
            const ImVec2 max = on_device({command.ClipRect.z, command.ClipRect.w});
            command.ClipRect = ImVec4(min.x, min.y, max.x, max.y);
        }
    }
    const detail::Size output = viewport.output();
    gui_frame.DisplayPos = ImVec2(0, 0);
    gui_frame.DisplaySize =
        ImVec2(static_cast<float>(output.width), static_cast<float>(output.height));
    gui_frame.FramebufferScale = ImVec2(1, 1);
}

// The picture of a scaled frame at the design size: its rectangles painted at that size,
// and the GUI frame drawn over them into a texture of that size. The text there comes
// from the font as rasterised for the window's scale, so its letters may differ a little
// from those of a window at the design size; the rectangles are exact.
void AnimationWindow::Impl::capture_picture(ImDrawData& gui_frame) {
    rects.paint_picture(captured_picture);
    const int w = captured_picture.width;
    const int h = captured_picture.height;
    const int pitch = w * static_cast<int>(sizeof(Color));
    SDL_Texture* target =
        SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (target == nullptr) throw_sdl_error("Cannot make the texture the picture is drawn in");
    const bool drawn =
        SDL_UpdateTexture(target, nullptr, captured_picture.pixels.data(), pitch) == 0 &&
        SDL_SetRenderTarget(renderer.get(), target) == 0;
    bool read = false;
    if (drawn) {
        ImGui_ImplSDLRenderer_RenderDrawData(&gui_frame);
        read = SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                    captured_picture.pixels.data(), pitch) == 0;
    }
    SDL_SetRenderTarget(renderer.get(), nullptr);
    SDL_DestroyTexture(target);
    // A picture without its widgets and text is no picture of the frame.
    if (!read) throw_sdl_error("Cannot draw the picture of the frame");
}

void AnimationWindow::Impl::read_screen(Image& into) const {
    static_assert(sizeof(Color) == 4 && std::is_trivially_copyable_v<Color>,
                  "Color must match SDL's RGBA32 pixel layout");
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer.get(), &w, &h) != 0) {
        throw_sdl_error("Cannot read the frame size");
    }
    into.width = w;
    into.height = h;
    into.pixels.resize(static_cast<std::size_t>(w) * h);
    if (SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, into.pixels.data(),
                             w * static_cast<int>(sizeof(Color))) != 0) {
        throw_sdl_error("Cannot read the frame back");
    }
}

AnimationWindow::AnimationWindow(int x, int y, int width, int height, const std::string& title)
    : impl_(std::make_unique<Impl>(x, y, width, height, title)) {}

AnimationWindow::~AnimationWindow() = default;

void AnimationWindow::next_frame() {
    Impl& w = *impl_;
    w.take_in_events();
    w.begin_gui_frame(true);
    const Widget* operated = run_widgets();
    w.draw_texts(w.texts_drawn);
    ImGui::Render();
    w.show();
    finish_frame(operated);
}

void AnimationWindow::next_frame_at_rest(double longest_wait) {
    Impl& w = *impl_;
    const bool took_input = w.take_in_events();
    w.begin_gui_frame(true);
    const Widget* operated = run_widgets();
    w.draw_texts(w.texts_drawn);
    ImGui::Render();
    const bool alike = w.alike_last_shown(*ImGui::GetDrawData()) && !took_input &&
                       !w.capturing && !w.capture_once;
    w.frames_alike = alike ? w.frames_alike + 1 : 0;
    // A frame like the one on the screen stays unshown: showing it would change nothing.
    if (!alike) {
        w.show();
        std::swap(w.gui_shown, w.gui_drawn);
        w.gui_shown_known = true;
    }
    finish_frame(operated);
    if (w.frames_alike >= detail::FRAMES_ALIKE_BEFORE_REST) w.rest(longest_wait);
}

void AnimationWindow::finish_frame(const Widget* operated) {
    Impl& w = *impl_;
    detail::hand_frame_to_browser(w.window_id);
    w.texts_shown.swap(w.texts_drawn);
    w.texts_drawn.clear();
    w.rects.clear(w.background);

    // Last, so that a callback finds the kit ready for the next frame: it may draw, or
    // even run frames of its own (which hand over the files dropped in them).
    const std::vector<std::string> dropped = std::exchange(w.files_dropped, {});
    if (operated != nullptr) operated->fire();
    w.hand_over_drops(dropped);
}

// One borderless, transparent ImGui window over the whole drawing area holds every
// widget, each placed at its own position.
void AnimationWindow::Impl::begin_widget_layer() const {
    constexpr ImGuiWindowFlags layer_flags =
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
        ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav;
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(width), static_cast<float>(height)));
    ImGui::Begin("##widgets", nullptr, layer_flags);
}

namespace {

// The widget's tooltip, while the pointer rests on the widget itself: not on a list or a
// menu open over it.
void offer_tooltip_of(const Widget& widget) {
    if (widget.tooltip().empty()) return;
    const ImVec2 pointer = ImGui::GetMousePos();
    const Point at = widget.position();
    const bool inside = pointer.x >= static_cast<float>(at.x) && pointer.x < static_cast<float>(at.x) + static_cast<float>(widget.width()) &&
                        pointer.y >= static_cast<float>(at.y) && pointer.y < static_cast<float>(at.y) + static_cast<float>(widget.height());
    detail::offer_tooltip(ImGui::GetID("##tooltip"), inside && ImGui::IsWindowHovered(), widget.tooltip());
}

}  // namespace

const Widget* AnimationWindow::run_widgets() const {
    impl_->begin_widget_layer();
    const Widget* operated = nullptr;
    try {
        for (Widget* widget : impl_->widgets) {
            ImGui::PushID(widget);
            const bool used = widget->update();
            offer_tooltip_of(*widget);
            ImGui::PopID();
            if (used && operated == nullptr) operated = widget;
        }
    } catch (...) {
        // Leave no half-built GUI frame behind for the next call.
        ImGui::ErrorCheckEndFrameRecover(nullptr);
        ImGui::EndFrame();
        throw;
    }
    ImGui::End();
    return operated;
}

bool AnimationWindow::should_close() const { return impl_->close_requested; }

void AnimationWindow::close() { impl_->close_requested = true; }

bool AnimationWindow::has_open_popup() const {
    impl_->gui.make_current();
    return ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
}

void AnimationWindow::close_popups() {
    impl_->gui.make_current();
    ImGui::ClosePopupsOverWindow(nullptr, /*restore_focus_to_window_under_popup=*/false);
}

// ---- [SECTION] Drawing, polled input, the widgets registered, the size

TexelImage::TexelImage(int width, int height, Color fill) : store_(std::make_shared<detail::TexelStore>()) {
    store_->width = std::max(width, 0);
    store_->height = std::max(height, 0);
    store_->texels.assign(static_cast<std::size_t>(store_->width) * store_->height, detail::texture_texel(fill));
}

int TexelImage::width() const { return store_->width; }

int TexelImage::height() const { return store_->height; }

Color TexelImage::at(int x, int y) const {
    const Uint32 t = store_->texels[static_cast<std::size_t>(y) * store_->width + x];
    return {static_cast<unsigned char>(t >> 16), static_cast<unsigned char>(t >> 8), static_cast<unsigned char>(t),
            static_cast<unsigned char>(t >> 24)};
}

void TexelImage::set(int x, int y, Color color) {
    Uint32& t = store_->texels[static_cast<std::size_t>(y) * store_->width + x];
    const Uint32 value = detail::texture_texel(color);
    if (t == value) return;
    t = value;
    ++store_->version;
    const SDL_Rect texel{x, y, 1, 1};
    SDL_Rect& changed = store_->changed;
    SDL_UnionRect(&changed, &texel, &changed);
}

void AnimationWindow::setBackgroundColor(Color color) {
    impl_->background = color;
    impl_->rects.clear(color);
}

void AnimationWindow::draw_rectangle(Point topLeftPoint, int width, int height, Color color,
                                     Color borderColor) {
    std::optional<Color> border;
    if (borderColor != Color::transparent) border = borderColor;
    impl_->rects.add({topLeftPoint.x, topLeftPoint.y, width, height}, color, border);
}

void AnimationWindow::draw_image(const TexelImage& image, const ImagePlacement& placement, Point clip, int width,
                                 int height) {
    impl_->rects.add_image({clip.x, clip.y, width, height}, image.store_, placement);
}

void AnimationWindow::draw_text(Point topLeftPoint, const std::string& textToShow, Color color,
                                unsigned fontSize, [[maybe_unused]] Font font) {
    // Font::arial is the one face the kit has, loaded with the window.
    impl_->texts_drawn.push_back({topLeftPoint, textToShow, color, fontSize});
}

void AnimationWindow::wait_for(double seconds) {
#ifdef __EMSCRIPTEN__
    if (seconds > 0) detail::sleep_in_browser(seconds);
#else
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
#endif
}

#ifdef __EMSCRIPTEN__
void hand_file_to_user(const std::string& path) { detail::download_from_browser(path); }
#else
// The file is where the program wrote it, on the user's own disk.
void hand_file_to_user(const std::string&) {}
#endif

bool AnimationWindow::is_key_down(KeyboardKey key) const { return impl_->input.is_key_down(key); }

std::vector<KeyboardKey> AnimationWindow::take_key_presses() { return impl_->input.take_key_presses(); }

Point AnimationWindow::get_mouse_coordinates() const { return impl_->input.pointer(); }

bool AnimationWindow::is_left_mouse_button_down() const {
    return impl_->input.is_button_down_for_widgets(MouseButton::left);
}

bool AnimationWindow::is_right_mouse_button_down() const {
    return impl_->input.is_button_down_for_widgets(MouseButton::right);
}

bool AnimationWindow::is_middle_mouse_button_down() const {
    return impl_->input.is_button_down_for_widgets(MouseButton::middle);
}

int AnimationWindow::mouse_wheel_steps() const { return impl_->input.wheel_steps(); }

void AnimationWindow::set_touch_board(std::function<std::optional<Point>(Point)> cell_at) {
    impl_->touch.set_board(std::move(cell_at));
}

bool AnimationWindow::is_ctrl_down() const {
    return impl_->input.is_key_down(KeyboardKey::LEFT_CTRL) ||
           impl_->input.is_key_down(KeyboardKey::RIGHT_CTRL);
}

void AnimationWindow::add(Widget& widget) { impl_->widgets.push_back(&widget); }

int AnimationWindow::width() const { return impl_->width; }

int AnimationWindow::height() const { return impl_->height; }

std::string AnimationWindow::graphics_backend() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(impl_->renderer.get(), &info) == 0;
    return std::string(driver != nullptr ? driver : "?") + " " + (known ? info.name : "?");
}

// ---- [SECTION] The error dialog, and the box drawn inside the window where it cannot show

void AnimationWindow::show_error_dialog(const std::string& message) const {
    // Also for a log, or a user who started the program from a terminal, and after the
    // box is gone.
    std::fprintf(stderr, "%s: %s\n", detail::ERROR_BOX_TITLE, message.c_str());
    std::fflush(stderr);
    if (const auto& handler = error_dialog_handler()) {
        handler(message);
        return;
    }
    if (system_box_fits() && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, detail::ERROR_BOX_TITLE,
                                                      message.c_str(), impl_->window.get()) == 0) {
        return;
    }
    impl_->run_error_box(message, [this] { run_widgets(); });
}

// Shows frames of the last frame with the box over it until the box is done, then puts
// back the frame that was being drawn when it opened.
void AnimationWindow::Impl::run_error_box(const std::string& message,
                                          const std::function<void()>& draw_widgets) {
    gui.make_current();
    touch.settle(input);
    detail::ErrorBox box(message, BAKED_FONT_SIZE, width, height);
    const detail::FrameRectangles being_drawn = rects.drawn();
    const detail::FrameRectangles rects_behind = rects.shown();
    const std::vector<DrawnText> texts_behind = texts_shown;
    const std::vector<DrawnText> texts_of_box = box.texts();
    do {
        begin_gui_frame(false);
        draw_widgets();
        draw_texts(texts_behind);
        box.draw(input.pointer());
        ImGui::Render();
        rects.redraw(rects_behind);
        show();
        texts_shown = texts_behind;
        texts_shown.insert(texts_shown.end(), texts_of_box.begin(), texts_of_box.end());
    } while (!error_box_done(box));
    rects.redraw(being_drawn);
}

// Takes in the input that has arrived, up to the event that answers the box; whatever
// follows that event stays queued for the next frame. True when the box is to go.
bool AnimationWindow::Impl::error_box_done(detail::ErrorBox& box) {
    SDL_Event event;
    if (invisible()) {
        if (SDL_PollEvent(&event) == 0) return true;  // nobody left to answer it
    } else if (SDL_WaitEventTimeout(&event, ERROR_BOX_REDRAW_MS) == 0) {
        return false;
    }
    do {
        if (answers_error_box(box, event)) return true;
    } while (SDL_PollEvent(&event) != 0);
    return false;
}

// Presses belong to the box. Pointer motion and releases also reach the window's input
// state, so that a key or button let go while the box is up is up for the program too.
bool AnimationWindow::Impl::answers_error_box(detail::ErrorBox& box, const SDL_Event& event) {
    // A file dropped onto the box waits for the next frame, like the rest of the input.
    if (take_drop(event) || !is_ours(event)) return false;
    if (is_close_request(event)) {
        close_requested = true;
        return true;
    }
    if (take_window_change(event)) return false;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            if (!down) input.apply(event);
            const std::optional<KeyboardKey> key = detail::key_of(event.key.keysym.sym);
            return key && event.key.repeat == 0 && box.key(*key, down);
        }
        case SDL_MOUSEMOTION:
            input.apply(in_design(event));
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const SDL_Event in_box = in_design(event);
            if (!down) input.apply(in_box);
            return event.button.button == SDL_BUTTON_LEFT &&
                   box.left_button(down, {in_box.button.x, in_box.button.y});
        }
        default:
            return false;
    }
}

// ---- [SECTION] Files dropped onto the window, the picture of a frame

// SDL hands over the name of a dropped file (or the dragged text) for the program to
// free. Keeps the names of files dropped onto this window; true for any drop event.
bool AnimationWindow::Impl::take_drop(const SDL_Event& event) {
    if (event.type != SDL_DROPFILE && event.type != SDL_DROPTEXT) return false;
    if (event.drop.file == nullptr) return true;
    if (event.type == SDL_DROPFILE && is_ours(event)) files_dropped.emplace_back(event.drop.file);
    SDL_free(event.drop.file);
    return true;
}

void AnimationWindow::Impl::hand_over_drops(const std::vector<std::string>& files) const {
    if (!file_drop_handler) return;
    // A copy: the handler may replace itself.
    const std::function<void(const std::string&)> handler = file_drop_handler;
    for (const std::string& file : files) handler(file);
}

void AnimationWindow::set_file_drop_handler(std::function<void(const std::string&)> handler) {
    impl_->file_drop_handler = std::move(handler);
}

void AnimationWindow::capture_next_frame() { impl_->capture_once = true; }

// ---- [SECTION] Test seams

void AnimationWindow::inject_mouse_motion(Point position) { impl_->inject_motion(position, 0); }

void AnimationWindow::inject_touch_motion(Point position) {
    impl_->inject_motion(position, SDL_TOUCH_MOUSEID);
}

void AnimationWindow::Impl::inject_motion(Point position, Uint32 mouse) {
    const Point from = injected_pointer.value_or(input.pointer());
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window_id;
    event.motion.which = mouse;
    event.motion.x = position.x;
    event.motion.y = position.y;
    event.motion.xrel = position.x - from.x;
    event.motion.yrel = position.y - from.y;
    push_event(event);
    injected_pointer = position;
}

void AnimationWindow::inject_mouse_button(MouseButton button, bool down) {
    impl_->inject_button(detail::sdl_button_of(button), down, 0);
}

// SDL makes the left button of a finger.
void AnimationWindow::inject_touch(bool down) { impl_->inject_button(SDL_BUTTON_LEFT, down, SDL_TOUCH_MOUSEID); }

void AnimationWindow::Impl::inject_button(Uint8 button, bool down, Uint32 mouse) {
    const Point at = injected_pointer.value_or(viewport.to_window(input.pointer()));
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = window_id;
    event.button.which = mouse;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = at.x;
    event.button.y = at.y;
    push_event(event);
}

void AnimationWindow::inject_key(KeyboardKey key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = impl_->window_id;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = detail::keycode_of(key);
    event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
    push_event(event);
}

void AnimationWindow::inject_mouse_wheel(int steps) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = impl_->window_id;
    event.wheel.y = steps;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    push_event(event);
}

void AnimationWindow::inject_close_request() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    push_event(event);
}

void AnimationWindow::inject_file_drop(const std::string& path) {
    SDL_Event event{};
    event.type = SDL_DROPFILE;
    event.drop.windowID = impl_->window_id;
    event.drop.file = SDL_strdup(path.c_str());
    if (event.drop.file == nullptr) throw std::bad_alloc();
    if (SDL_PushEvent(&event) != 1) {
        SDL_free(event.drop.file);
        throw_sdl_error("Cannot queue an input event");
    }
}

void AnimationWindow::set_frame_capture(bool on) { impl_->capturing = on; }

const Image& AnimationWindow::last_frame() const {
    return impl_->picture_is_screen ? impl_->captured_screen : impl_->captured_picture;
}

const Image& AnimationWindow::last_screen_frame() const { return impl_->captured_screen; }

void AnimationWindow::inject_resize(int width, int height) {
    SDL_SetWindowSize(impl_->window.get(), width, height);
}

Point AnimationWindow::window_point_of(Point design_point) const {
    return impl_->viewport.to_window(design_point);
}

long AnimationWindow::frames_shown() const { return impl_->frames_shown; }

const std::vector<DrawnText>& AnimationWindow::last_frame_texts() const {
    return impl_->texts_shown;
}

void AnimationWindow::set_error_dialog_handler(std::function<void(const std::string&)> handler) {
    error_dialog_handler() = std::move(handler);
}

}  // namespace kit
