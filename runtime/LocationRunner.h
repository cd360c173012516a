#pragma once
#include <string>

#include "runtime/QuestText.h"

namespace korvel {

// Nesting limit of RunLocation: deeper runs end in a Lua error instead of running
// the C stack out. Kept below Lua's own limit of nested C calls (200).
inline constexpr int kMaxLocationDepth = 150;
inline constexpr const char kTooDeepMessage[] = "proc: locations nested too deep";

// The chunk of the location that starts at line start: CR LF before each of
// "while true do", the code lines up to "endl", "break;" and "end".
std::string LocationChunk(const QuestText& text, std::size_t start);

}  // namespace korvel
