/*
 * Every reading takes the queue's value first; with none queued the clock is read live, while
 * programs run only when not quiet. The result goes to record_ before it is returned.
 */
#include "app/game/GameOutside.h"

namespace korvel {

std::int64_t GameOutside::NowMs() {
    const std::optional<std::int64_t> queued = queue_.TakeClock();
    const std::int64_t now = queued ? *queued : live_.NowMs();
    // Set for queued times too, because Peek answers with it while quiet.
    last_ = now;
    Reading reading{Reading::Kind::Clock};
    reading.value = now;
    record_(reading);
    return now;
}

// A replay that has no status for a program does not start it: it failed to start.
int GameOutside::Execute(const std::string& command) {
    std::optional<int> queued = queue_.TakeRan();
    const int status = queued ? *queued : quiet_ ? -1 : live_.Execute(command);
    Reading reading{Reading::Kind::Ran};
    reading.value = status;
    record_(reading);
    return status;
}

std::string GameOutside::ReadProgram(const std::string& command) {
    std::optional<std::string> queued = queue_.TakeOutput();
    // Quiet with nothing queued gives empty text, which is recorded like real output.
    std::string output = queued ? std::move(*queued) : quiet_ ? std::string() : live_.ReadProgram(command);
    Reading reading{Reading::Kind::Output};
    reading.text = output;
    record_(reading);
    return output;
}

}  // namespace korvel
