// stb_image_write's code, for the browser build: on the desktop it comes from Debian's
// libstb, which has no build for WebAssembly.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
