// The window: SDL2 for the window, the renderer, events and the message box; Dear ImGui,
// drawn through its SDL_Renderer back end, for the widgets and all text.
//
// Dear ImGui reads input only from what the kit hands it in ImGuiIO, never from SDL: its
// SDL platform back end asks SDL for the pointer, which under the headless driver (no
// mouse focus) never sees the events the test seams push.

#include "WindowKit.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <type_traits>

#include "GuiConvert.h"
#include "Input.h"
#include "RectQueue.h"

namespace kit {

const Color Color::transparent{0, 0, 0, 0};
const Color Color::yellow{255, 255, 0, 255};

namespace {

constexpr Color DEFAULT_BACKGROUND{255, 255, 255};

// The size the Arial face is baked at: that of the panel text and the widget labels.
// Text at other sizes scales it.
constexpr float BAKED_FONT_SIZE = 16.0f;

// Faces with Arial's metrics, first found wins; without any, ImGui's built-in font.
constexpr const char* ARIAL_LIKE_FONTS[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "C:/Windows/Fonts/arial.ttf",
};

constexpr const char* HEADLESS_DRIVER = "dummy";

// Shown instead of the message box when set, by every window.
std::function<void(const std::string&)>& error_dialog_handler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

[[noreturn]] void throw_sdl_error(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

bool headless() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::string(driver) == HEADLESS_DRIVER;
}

// SDL's video subsystem is reference-counted: each window holds one reference.
class VideoSubsystem {
public:
    VideoSubsystem() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw_sdl_error("Cannot start SDL video");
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

WindowHandle open_window(int x, int y, int width, int height, const std::string& title) {
    SDL_Window* window = SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_SHOWN);
    if (window == nullptr) throw_sdl_error("Cannot open the window");
    return WindowHandle(window);
}

// The real display presents with vsync; the headless driver has only the software
// renderer, which is also the fallback wherever acceleration is missing.
RendererHandle create_renderer(SDL_Window* window) {
    // SDL queues draw calls and runs them together, unless the renderer was chosen by
    // name (SDL_RENDER_DRIVER), where it assumes the program may mix in calls of the
    // graphics API itself. The kit never does: let it queue whatever renderer is chosen,
    // or each of a frame's rectangles runs through the renderer on its own.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer = nullptr;
    if (!headless()) {
        renderer = SDL_CreateRenderer(window, -1,
                                      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) throw_sdl_error("Cannot create the renderer");
    return RendererHandle(renderer);
}

void load_arial(ImGuiIO& io) {
    for (const char* path : ARIAL_LIKE_FONTS) {
        std::error_code ignored;
        // ImGui asserts on a file it cannot open, so look before handing it over.
        if (std::filesystem::is_regular_file(path, ignored)) {
            io.Fonts->AddFontFromFileTTF(path, BAKED_FONT_SIZE);
            return;
        }
    }
    ImFontConfig config;
    config.SizePixels = BAKED_FONT_SIZE;
    io.Fonts->AddFontDefault(&config);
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
    style.Colors[ImGuiCol_PopupBg] = ImVec4(0.13f, 0.13f, 0.18f, 0.97f);
}

// One Dear ImGui context per window, drawing with that window's renderer.
class GuiContext {
public:
    explicit GuiContext(SDL_Renderer* renderer) : context_(ImGui::CreateContext()) {
        make_current();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // the kit never writes files
        io.LogFilename = nullptr;
        load_arial(io);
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

private:
    ImGuiContext* context_;
};

std::optional<Uint32> window_of(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT: return event.window.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return event.key.windowID;
        case SDL_MOUSEMOTION: return event.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return event.button.windowID;
        default: return std::nullopt;
    }
}

void push_event(SDL_Event& event) {
    if (SDL_PushEvent(&event) != 1) throw_sdl_error("Cannot queue an input event");
}

}  // namespace

struct AnimationWindow::Impl {
    Impl(int x, int y, int w, int h, const std::string& title)
        : window(open_window(x, y, w, h, title)),
          renderer(create_renderer(window.get())),
          gui(renderer.get()),
          rects(renderer.get()),
          window_id(SDL_GetWindowID(window.get())),
          width(w),
          height(h),
          last_gui_frame(std::chrono::steady_clock::now()) {
        rects.clear(background);
        // ImGui looks for the window under the pointer among those of the previous frame:
        // an empty frame of the widget layer lets the very first click reach a widget.
        begin_gui_frame();
        begin_widget_layer();
        ImGui::End();
        ImGui::EndFrame();
    }

    void take_in_events();
    void begin_gui_frame();
    void begin_widget_layer() const;
    void draw_texts() const;
    void capture_frame();

    VideoSubsystem video;
    WindowHandle window;
    RendererHandle renderer;
    GuiContext gui;
    detail::RectQueue rects;
    Uint32 window_id;
    int width;
    int height;
    std::chrono::steady_clock::time_point last_gui_frame;

    Color background = DEFAULT_BACKGROUND;
    bool close_requested = false;
    detail::InputState input;
    std::optional<Point> injected_pointer;
    std::vector<Widget*> widgets;
    std::vector<DrawnText> texts_drawn;  // of the frame being drawn
    std::vector<DrawnText> texts_shown;  // of the frame last shown
    bool capturing = false;
    Image captured;
};

void AnimationWindow::Impl::take_in_events() {
    input.begin_frame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // The kit runs one window at a time: events of another one are left over from a
        // window already closed.
        const std::optional<Uint32> target = window_of(event);
        if (target && *target != window_id && *target != 0) continue;

        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            close_requested = true;
        } else {
            input.apply(event);
        }
    }
}

void AnimationWindow::Impl::begin_gui_frame() {
    gui.make_current();
    ImGuiIO& io = ImGui::GetIO();
    const auto now = std::chrono::steady_clock::now();
    // ImGui needs time to pass between frames; two frames in the same clock tick are
    // taken to be a millisecond apart.
    io.DeltaTime = std::max(std::chrono::duration<float>(now - last_gui_frame).count(), 0.001f);
    last_gui_frame = now;
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.MousePos = detail::to_gui(input.pointer());
    io.MouseDown[ImGuiMouseButton_Left] = input.is_button_down_for_widgets(MouseButton::left);
    io.MouseDown[ImGuiMouseButton_Right] = input.is_button_down_for_widgets(MouseButton::right);
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui::NewFrame();
}

void AnimationWindow::Impl::draw_texts() const {
    ImDrawList* layer = ImGui::GetBackgroundDrawList();
    ImFont* font = ImGui::GetFont();
    for (const DrawnText& text : texts_drawn) {
        layer->AddText(font, static_cast<float>(text.font_size), detail::to_gui(text.position),
                       detail::to_gui(text.color), text.text.c_str(),
                       text.text.c_str() + text.text.size());
    }
}

void AnimationWindow::Impl::capture_frame() {
    static_assert(sizeof(Color) == 4 && std::is_trivially_copyable_v<Color>,
                  "Color must match SDL's RGBA32 pixel layout");
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer.get(), &w, &h) != 0) {
        throw_sdl_error("Cannot read the frame size");
    }
    captured.width = w;
    captured.height = h;
    captured.pixels.resize(static_cast<std::size_t>(w) * h);
    if (SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                             captured.pixels.data(), w * static_cast<int>(sizeof(Color))) != 0) {
        throw_sdl_error("Cannot read the frame back");
    }
}

AnimationWindow::AnimationWindow(int x, int y, int width, int height, const std::string& title)
    : impl_(std::make_unique<Impl>(x, y, width, height, title)) {}

AnimationWindow::~AnimationWindow() = default;

void AnimationWindow::next_frame() {
    Impl& w = *impl_;
    w.take_in_events();
    w.begin_gui_frame();

    const Widget* operated = nullptr;
    try {
        operated = run_widgets();
    } catch (...) {
        // Leave no half-built GUI frame behind for the next call.
        ImGui::ErrorCheckEndFrameRecover(nullptr);
        ImGui::EndFrame();
        throw;
    }
    w.draw_texts();
    ImGui::Render();

    w.rects.flush();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    if (w.capturing) w.capture_frame();
    SDL_RenderPresent(w.renderer.get());

    w.texts_shown.swap(w.texts_drawn);
    w.texts_drawn.clear();
    w.rects.clear(w.background);

    // Last, so that a callback finds the kit ready for the next frame: it may draw, or
    // even run frames of its own.
    if (operated != nullptr) operated->fire();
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

const Widget* AnimationWindow::run_widgets() {
    impl_->begin_widget_layer();
    const Widget* operated = nullptr;
    for (Widget* widget : impl_->widgets) {
        ImGui::PushID(widget);
        const bool used = widget->update();
        ImGui::PopID();
        if (used && operated == nullptr) operated = widget;
    }
    ImGui::End();
    return operated;
}

bool AnimationWindow::should_close() const { return impl_->close_requested; }

void AnimationWindow::close() { impl_->close_requested = true; }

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

void AnimationWindow::draw_text(Point topLeftPoint, const std::string& textToShow, Color color,
                                unsigned fontSize, [[maybe_unused]] Font font) {
    // Font::arial is the one face the kit has, loaded with the window.
    impl_->texts_drawn.push_back({topLeftPoint, textToShow, color, fontSize});
}

void AnimationWindow::wait_for(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool AnimationWindow::is_key_down(KeyboardKey key) const { return impl_->input.is_key_down(key); }

Point AnimationWindow::get_mouse_coordinates() const { return impl_->input.pointer(); }

bool AnimationWindow::is_left_mouse_button_down() const {
    return impl_->input.is_button_down(MouseButton::left);
}

bool AnimationWindow::is_right_mouse_button_down() const {
    return impl_->input.is_button_down(MouseButton::right);
}

void AnimationWindow::show_error_dialog(const std::string& message) const {
    if (const auto& handler = error_dialog_handler()) {
        handler(message);
        return;
    }
    // Headless there is nobody to dismiss a box; the message must not be lost either.
    if (headless() || SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", message.c_str(),
                                               impl_->window.get()) != 0) {
        std::fprintf(stderr, "Error: %s\n", message.c_str());
    }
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

void AnimationWindow::inject_mouse_motion(Point position) {
    const Point from = impl_->injected_pointer.value_or(impl_->input.pointer());
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = impl_->window_id;
    event.motion.x = position.x;
    event.motion.y = position.y;
    event.motion.xrel = position.x - from.x;
    event.motion.yrel = position.y - from.y;
    push_event(event);
    impl_->injected_pointer = position;
}

void AnimationWindow::inject_mouse_button(MouseButton button, bool down) {
    const Point at = impl_->injected_pointer.value_or(impl_->input.pointer());
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = impl_->window_id;
    event.button.button = detail::sdl_button_of(button);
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

void AnimationWindow::inject_close_request() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    push_event(event);
}

void AnimationWindow::set_frame_capture(bool on) { impl_->capturing = on; }

const Image& AnimationWindow::last_frame() const { return impl_->captured; }

const std::vector<DrawnText>& AnimationWindow::last_frame_texts() const {
    return impl_->texts_shown;
}

void AnimationWindow::set_error_dialog_handler(std::function<void(const std::string&)> handler) {
    error_dialog_handler() = std::move(handler);
}

}  // namespace kit
