#pragma once
// What a build with sanitizers needs done before the limits, which would refuse it.

namespace korvel::confine {

// LeakSanitizer's check at exit stops every thread through ptrace and reads
// /proc/self/maps, both of which a confined process is refused: under it the check runs
// now, once, and not at exit. Nothing in other builds.
void CheckLeaksBeforeLimits();

}  // namespace korvel::confine
