#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "page/PageIndex.h"

namespace korvel {

// documentElement.innerHTML of the page written as `stream` (quest code page in and
// out), with the host's changes recorded in `index` and the host's background.
std::string InnerHtml(std::string_view stream, const PageIndex& index,
                      const std::optional<std::string>& hostBgColor);

}  // namespace korvel
