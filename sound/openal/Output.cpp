#include "sound/openal/Output.h"

#include <dlfcn.h>

#include <cstdlib>

namespace korvel::openal {
namespace {

// ALSA, which OpenAL Soft loads to try the sound card, writes a screenful of errors
// when there is none. Its handler is the library's own, so it is reached the same way.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void SayNothing(const char*, int, const char*, int, const char*, ...) {}

SetAlsaErrorHandler AlsaHandlerSetter() {
    void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    return alsa ? reinterpret_cast<SetAlsaErrorHandler>(::dlsym(alsa, "snd_lib_error_set_handler")) : nullptr;
}

}  // namespace

bool OpenOutput(Output& output, int voices) {
    // OpenAL Soft's own log, read at its first call; a user who sets it keeps theirs.
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    const SetAlsaErrorHandler setAlsaHandler = AlsaHandlerSetter();
    if (setAlsaHandler) setAlsaHandler(SayNothing);
    output.device = alcOpenDevice(nullptr);
    if (setAlsaHandler) setAlsaHandler(nullptr);
    if (!output.device) return false;
    const ALCint attributes[] = {ALC_MONO_SOURCES, voices, ALC_STEREO_SOURCES, voices, 0};
    output.context = alcCreateContext(output.device, attributes);
    if (!output.context || !alcMakeContextCurrent(output.context)) {
        CloseOutput(output);
        return false;
    }
    return true;
}

void CloseOutput(Output& output) {
    if (output.context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(output.context);
    }
    if (output.device) alcCloseDevice(output.device);
    output = {};
}

}  // namespace korvel::openal
