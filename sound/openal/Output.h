#pragma once
// The device and context of OpenAL Soft: the system's default output, or whatever
// ALSOFT_CONF and ALSOFT_DRIVERS choose (the tests pick its wave-file writer).
#include <AL/alc.h>

namespace korvel::openal {

struct Output {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

// Opens the output and makes its context current, saying nothing on standard error
// when there is no device; false then. One output at a time in a process: OpenAL's
// current context belongs to the whole process.
bool OpenOutput(Output& output, int voices);
void CloseOutput(Output& output);

}  // namespace korvel::openal
