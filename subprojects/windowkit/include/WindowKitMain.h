#pragma once

// Include in the one file that defines main(). Where the platform needs the graphics
// library to own the real entry point (Windows, for one), this turns main() into the
// function that entry point calls; elsewhere it changes nothing.
#include <SDL_main.h>
