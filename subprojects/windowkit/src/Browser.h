#pragma once

// What a web browser changes in the kit. A page must never block: the browser shows a
// frame, and runs the user's events, only while the program's code has returned to it. In
// the browser the kit therefore hands control back once each frame is finished and waits
// by letting the browser's animation frames go by (the program's loops, which call
// next_frame(), are suspended and resumed around that: Emscripten's Asyncify). Outside a
// browser none of this exists and the kit works as it always has.

#ifdef __EMSCRIPTEN__

#include <string>

namespace kit::detail {

// Lets the browser show the frame just drawn and run its events, up to its next
// animation frame; then queues what the page asked for meanwhile (files opened or dropped,
// keys pressed by its own controls) as events of the window for the next frame.
void hand_frame_to_browser(unsigned window_id);
// Lets animation frames go by until an event is queued, or for `milliseconds`.
void rest_in_browser(unsigned window_id, double milliseconds);
// Lets the browser run for `seconds` (a wait between animation frames).
void sleep_in_browser(double seconds);
// The page downloads the file at `path` (see hand_file_to_user).
void download_from_browser(const std::string& path);

}  // namespace kit::detail

#else

namespace kit::detail {

inline void hand_frame_to_browser(unsigned /*window_id*/) {}

}  // namespace kit::detail

#endif
