#pragma once
#include <cstdint>
#include <string>

namespace korvel {

// The program-wide text style that styled writes carry.
struct TextStyle {
    std::int32_t size = 0;
    std::int32_t color[3] = {0, 0, 0};
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string align;
    std::int32_t backcolor[3] = {0, 0, 0};
};

// size 16, colour black, align "left"; bold, italic, underline and backcolor stay.
void ResetTextStyle(TextStyle& style);

}  // namespace korvel
