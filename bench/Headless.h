#pragma once

#include <cstdlib>

// The benchmarks draw through the kit headless: SDL's dummy video driver with the
// software renderer, the same path the tests take. Call before opening a window.
inline void use_headless_video() {
#ifdef _WIN32
    _putenv_s("SDL_VIDEODRIVER", "dummy");
#else
    setenv("SDL_VIDEODRIVER", "dummy", 0);
#endif
}
