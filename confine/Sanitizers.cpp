#include "confine/Sanitizers.h"

// Defined by LeakSanitizer's runtime when the program has it; null otherwise.
extern "C" void __lsan_do_leak_check() __attribute__((weak));

namespace korvel::confine {

void CheckLeaksBeforeLimits() {
    if (__lsan_do_leak_check) __lsan_do_leak_check();
}

}  // namespace korvel::confine
