#pragma once
// The command that a link target names: link targets are not file paths, so only a
// backslash or a colon (as in "about:") ends what comes before the command.
#include <string>
#include <string_view>

namespace korvel {

// Everything after the last "\\" or ":" of target; the whole target when it has neither.
std::string CommandName(std::string_view target);

}  // namespace korvel
