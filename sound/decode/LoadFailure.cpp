/*
 * Prints the failure line with a single fprintf, each string bounded by its size because a
 * string_view need not end in a null.
 */
#include "sound/decode/LoadFailure.h"

#include <cstdio>

namespace korvel::decode {

void ReportNotLoaded(std::string_view fileName, std::string_view why) noexcept {
    std::fprintf(stderr, "korvel: the sound file \"%.*s\" did not load: %.*s\n", static_cast<int>(fileName.size()),
                 fileName.data(), static_cast<int>(why.size()), why.data());
}

}  // namespace korvel::decode
