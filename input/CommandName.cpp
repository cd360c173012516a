/*
 * Cuts link targets down to commands: "about:a/b" gives "a/b", "room:" an empty string.
 */
#include "input/CommandName.h"

namespace korvel {

std::string CommandName(std::string_view target) {
    const std::size_t cut = target.find_last_of("\\:");
    if (cut == std::string_view::npos) return std::string(target);
    return std::string(target.substr(cut + 1));
}

}  // namespace korvel
