#pragma once
// The scratch folder of a fuzz target's process, in $TMPDIR (/tmp), gone with all in it
// once the process ends, however libFuzzer ends it: after -runs or -max_total_time
// it calls exit(), which removes the folder; on a crash, a timeout or an out-of-memory
// report it calls _Exit(), and a sweeper process, which waits only for this one to
// end, removes it then (a SIGKILL too).
#include <string>

namespace korvel::fuzz {

// Made on the first call ("korvel-fuzz-<kind>-XXXXXX/" in the temporary folder); the
// process aborts when it cannot be made.
const std::string& ScratchFolder(const char* kind);

}  // namespace korvel::fuzz
