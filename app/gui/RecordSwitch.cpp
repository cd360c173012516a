/*
 * Searches past the program's path and cuts the switch and its value out of args in place.
 */
#include "app/gui/RecordSwitch.h"

#include <algorithm>

namespace korvel {

std::optional<std::string> TakeRecordSwitch(std::vector<std::string>& args) {
    if (args.empty()) return std::nullopt;
    auto at = std::find(args.begin() + 1, args.end(), "--record");
    if (at == args.end()) return std::nullopt;
    std::string file;
    if (at + 1 != args.end()) {
        // Copied first, since the erase invalidates at.
        file = *(at + 1);
        args.erase(at, at + 2);
    } else {
        args.erase(at);
    }
    return file;
}

}  // namespace korvel
