#pragma once
// "--record FILE" among the program's arguments: the session is recorded as a
// korvel-cli script.
#include <optional>
#include <string>
#include <vector>

namespace korvel {

// Takes the first "--record" and the argument after it out of args (the program's
// own path first, which is never taken) and returns that file; an empty name when
// nothing follows. Nothing when the switch is not there.
std::optional<std::string> TakeRecordSwitch(std::vector<std::string>& args);

}  // namespace korvel
