// The kit in a web browser (compiled only by Emscripten): the frame handed back to the
// browser, waiting by animation frames, and what the page's own controls ask of the
// program. The page's script (web/page.js) keeps the requests in `Module.pvPage` until the
// kit takes them in, between two frames, so that nothing from the page ever runs inside
// the program's code.

#include "Browser.h"

#include <SDL.h>
#include <emscripten.h>

#include <cmath>
#include <optional>
#include <string>

#include "WindowKit.h"

namespace kit::detail {

namespace {

// Resolves at the browser's next animation frame: the frame drawn is on the screen, and
// the user's events up to then are in SDL's queue.
EM_ASYNC_JS(void, await_animation_frame, (), {
    await new Promise(resolve => requestAnimationFrame(resolve));
    Module.pvPage.frameShown();
});

// The page's controls' requests, oldest first, each "open <path>" or "keys <names>": the
// length of the next one in UTF-8 (0 for none), and the next one taken into `into`.
EM_JS(int, page_request_size, (), { return lengthBytesUTF8(Module.pvPage.nextRequest()); });
EM_JS(void, take_page_request, (char* into, int size), {
    stringToUTF8(Module.pvPage.takeRequest(), into, size);
});

std::optional<std::string> next_page_request() {
    const int size = page_request_size();
    if (size == 0) return std::nullopt;
    std::string request(static_cast<std::size_t>(size) + 1, '\0');
    take_page_request(request.data(), size + 1);
    request.resize(static_cast<std::size_t>(size));
    return request;
}

EM_JS(void, download_file, (const char* path), {
    Module.pvPage.download(UTF8ToString(path));
});

void queue_file_drop(Uint32 window, const std::string& path) {
    SDL_Event event{};
    event.type = SDL_DROPFILE;
    event.drop.windowID = window;
    event.drop.file = SDL_strdup(path.c_str());
    if (SDL_PushEvent(&event) != 1) SDL_free(event.drop.file);
}

// The keys the page's controls press, by the names the page gives them.
SDL_Keycode key_named(const std::string& name) {
    if (name == "Control") return SDLK_LCTRL;
    if (name.size() == 1) return static_cast<SDL_Keycode>(name[0]);
    return SDLK_UNKNOWN;
}

void queue_keys(Uint32 window, const std::string& names, bool down) {
    std::size_t from = 0;
    while (from < names.size()) {
        std::size_t end = names.find('+', from);
        if (end == std::string::npos) end = names.size();
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = window;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key_named(names.substr(from, end - from));
        event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
        if (event.key.keysym.sym != SDLK_UNKNOWN) SDL_PushEvent(&event);
        from = end + 1;
    }
}

// Keys pressed by a control of the page are let go a frame later, for a press and a
// release within one frame leave a key up for the program (see is_key_down).
std::string keys_held;

void take_page_requests(Uint32 window) {
    if (!keys_held.empty()) {
        queue_keys(window, keys_held, false);
        keys_held.clear();
        return;
    }
    while (const std::optional<std::string> request = next_page_request()) {
        const std::string& text = *request;
        if (text.rfind("open ", 0) == 0) {
            queue_file_drop(window, text.substr(5));
        } else if (text.rfind("keys ", 0) == 0) {
            keys_held = text.substr(5);
            queue_keys(window, keys_held, true);
            return;  // the rest waits until these keys are up again
        }
    }
}

}  // namespace

void hand_frame_to_browser(unsigned window_id) {
    await_animation_frame();
    take_page_requests(window_id);
}

void rest_in_browser(unsigned window_id, double milliseconds) {
    const double until = emscripten_get_now() + milliseconds;
    while (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE &&
           emscripten_get_now() < until) {
        await_animation_frame();
        take_page_requests(window_id);
    }
}

void sleep_in_browser(double seconds) {
    emscripten_sleep(static_cast<unsigned>(std::lround(seconds * 1000.0)));
}

}  // namespace kit::detail

namespace kit {

void hand_file_to_user(const std::string& path) { detail::download_file(path.c_str()); }

}  // namespace kit
