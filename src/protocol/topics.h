#pragma once

// The leaves of a published board's topics: NAME/state, NAME/board, NAME/panel, NAME/console.
namespace Topic {

constexpr const char* state = "state";     // StateMessage, for everyone
constexpr const char* board = "board";     // the look of every cell, for pixel mirrors
constexpr const char* panel = "panel";     // the panel picture, PNG
constexpr const char* console = "console"; // "online", or "offline" (the console's will)

} // namespace Topic
