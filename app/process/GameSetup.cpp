/*
 * Takes a snapshot of the front end's window and carries the whole set-up over the wire. Write and
 * ReadSetup mirror each other field by field with no names or tags between, so a field added,
 * dropped or moved in one must be changed the same way in the other.
 */
#include "app/process/GameSetup.h"

#include "app/process/Encoding.h"

namespace korvel::process {

WindowModel ModelOf(Shell& shell) {
    Window& window = shell.window();
    // The values fill WindowModel in its order of declaration. The three bounds share one type, so
    // swapping two would still compile.
    return {window.Caption(), window.Bounds(), window.ScreenBounds(), window.AvailableBounds(),
            shell.CommandLineVisible(), shell.GetCommandLineColors()};
}

void Write(WireWriter& out, const GameSetup& setup) {
    out.Text(setup.programDir).Text(setup.soundBackend);
    // The time travels as a bare count and is read back as milliseconds: 2500 means 2.5 seconds.
    out.I64(setup.limits.time.count()).I64(static_cast<std::int64_t>(setup.limits.memory));
    out.Bool(setup.sandboxed).U8(static_cast<std::uint8_t>(setup.language)).Text(setup.transcript);
    const WindowModel& window = setup.window;
    out.Text(window.caption);
    Write(out, window.bounds);
    Write(out, window.screen);
    Write(out, window.available);
    out.Bool(window.commandLineVisible);
    Write(out, window.colors);
    out.Text(setup.questFile).Bool(setup.testEscapes);
}

GameSetup ReadSetup(WireReader& in) {
    GameSetup setup;
    setup.programDir = in.Text();
    setup.soundBackend = in.Text();
    setup.limits.time = std::chrono::milliseconds(in.I64());
    setup.limits.memory = static_cast<std::size_t>(in.I64());
    setup.sandboxed = in.Bool();
    std::uint8_t language = in.U8();
    // English is the highest value accepted, tested before the cast; a language added after it
    // needs this bound moved.
    if (language > static_cast<std::uint8_t>(options::Language::English)) throw WireError("no such language");
    setup.language = static_cast<options::Language>(language);
    setup.transcript = in.Text();
    WindowModel& window = setup.window;
    window.caption = in.Text();
    window.bounds = ReadBounds(in);
    window.screen = ReadBounds(in);
    window.available = ReadBounds(in);
    window.commandLineVisible = in.Bool();
    window.colors = ReadColors(in);
    setup.questFile = in.Text();
    setup.testEscapes = in.Bool();
    return setup;
}

}  // namespace korvel::process
