#pragma once
// The word on the program's command line that starts it in script mode, which start-up
// looks for among the arguments and the option parser takes out before it parses.
namespace korvel {

inline constexpr char kScriptModeSwitch[] = "-6days";

}  // namespace korvel
