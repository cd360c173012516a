// TextToColor and the HTML colour reading: any text gives a colour or
// std::invalid_argument, and a colour written back reads as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "page/Color.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const std::uint32_t color = korvel::TextToColor(text);
        if (color > 0xFFFFFF) std::abort();
        const std::string back = korvel::ColorToText(color & 0xFF, (color >> 8) & 0xFF, color >> 16);
        if (korvel::TextToColor(back) != color) std::abort();
    } catch (const std::invalid_argument&) {
    }
    const std::string html = korvel::NormalizeHtmlColor(text);
    if (!html.empty() && (html.size() != 7 || html[0] != '#')) std::abort();
    if (!html.empty() && korvel::NormalizeHtmlColor(html) != html) std::abort();
    return 0;
}
