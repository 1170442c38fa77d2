#pragma once

// SDL's failures, thrown as the kit reports them: what could not be done, then SDL's own
// words for why.

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace kit::detail {

[[noreturn]] inline void throw_sdl_error(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace kit::detail
