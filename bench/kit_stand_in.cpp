// For the WebAssembly build of search_speed.cpp alone (bench/wasm_speed.sh), which has no
// window kit: the board draws itself through the kit, which the measurement never calls,
// and the link leaves those functions as imports that would fail if called. The one value
// of the kit's that the board's code reads as data is defined here, as the kit defines it.
#include "WindowKit.h"

const kit::Color kit::Color::transparent{0, 0, 0, 0};
