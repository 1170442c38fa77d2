// stb_truetype's code, for the browser build: on the desktop it comes from Debian's
// libstb, which has no build for WebAssembly.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
