// korvel-cli: the player without a window, for tests and for quest authors.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "app/cli/CliArgs.h"
#include "app/cli/CliPresenter.h"
#include "app/cli/CliShell.h"
#include "app/cli/CommandRunner.h"
#include "app/cli/QuestConfinement.h"
#include "app/cli/ScriptSource.h"
#include "app/cli/Terminal.h"
#include "app/cli/Watchdog.h"
#include "app/game/Game.h"
#include "app/game/Recorder.h"
#include "app/game/Transcript.h"
#include "app/options/Translation.h"
#include "base/FileName.h"
#include "base/ProgramTexts.h"
#include "base/Files.h"
#include "base/PathParts.h"
#include "runtime/Player.h"
#include "runtime/ScriptHost.h"

namespace korvel::cli {
namespace {

const int kExpectFailed = 1;
const int kScriptError = 2;
const int kScriptNotStopped = 3;
// What the script watch has beyond a chunk's time before the process ends instead.
constexpr std::chrono::seconds kStopGrace{2};

std::optional<std::string> AskTerminal(const std::string& question) {
    std::printf("%s? ", ToTerminal(question).c_str());
    std::fflush(stdout);
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    return FromTerminal(line);
}

bool ReadBeforeStart(Op op) {
    return op == Op::Seed || op == Op::Clock || op == Op::Ran || op == Op::Output || op == Op::Answer;
}

// Commands that only look at the page or queue an answer leave the view as it is.
bool ShowsPageAfter(Op op) {
    return op != Op::Text && op != Op::Dump && op != Op::Get && op != Op::Expect &&
           op != Op::ExpectNot && op != Op::ExpectCommandLine && op != Op::Answer;
}

int RunInteractive(CommandRunner& runner, CliShell& shell) {
    shell.SetAsker(AskTerminal);
    runner.ShowText();
    std::string line;
    for (int number = 1; !shell.Closed(); ++number) {
        std::fputs("> ", stdout);
        std::fflush(stdout);
        if (!std::getline(std::cin, line)) break;
        ParsedLine parsed = ParseScriptLine(FromTerminal(line), number, true);
        if (parsed.kind == ParsedLine::Kind::Error)
            std::fprintf(stderr, "%s\n", ToTerminal(parsed.error).c_str());
        if (parsed.kind != ParsedLine::Kind::Command) continue;
        runner.Run(parsed.command);
        if (ShowsPageAfter(parsed.command.op)) runner.ShowText();
    }
    std::fputc('\n', stdout);
    return runner.ExpectFailed() ? kExpectFailed : 0;
}

int RunScript(CommandRunner& runner, CliShell& shell, const std::vector<Command>& commands) {
    for (const Command& command : commands) {
        if (runner.Stopped()) break;
        if (shell.Closed()) {
            std::fprintf(stderr, "the window was closed: line %d and the lines after it are not run\n",
                         command.line);
            break;
        }
        runner.Run(command);
        std::fflush(stdout);
    }
    runner.Dump();
    return runner.ExpectFailed() ? kExpectFailed : 0;
}

// The script is read before start-up, which moves into the quest's folder.
std::optional<std::vector<std::string>> ReadScript(const std::string& path) {
    if (path.empty()) return ReadLines(std::cin);
    std::ifstream in(SystemPath::FromHost(path).str(), std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "korvel-cli: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    return ReadLines(in);
}

int Main(const std::vector<std::string>& args) {
    InitTerminalEncoding();
    CliOptions parsed;
    std::string text;
    switch (ParseArgs(args, parsed, text)) {
    case options::Action::Run: break;
    case options::Action::Error: return std::fprintf(stderr, "%s\n", text.c_str()), kScriptError;
    default: return std::fputs(text.c_str(), stdout), 0;
    }

    bool interactive = parsed.script.empty() && ::isatty(STDIN_FILENO);
    std::vector<Command> commands;
    if (!interactive) {
        std::optional<std::vector<std::string>> lines = ReadScript(parsed.script);
        std::optional<std::vector<Command>> script = lines ? ParseScript(*lines) : std::nullopt;
        if (!script) return kScriptError;
        commands = std::move(*script);
    }

    // The window loads nothing then and says nothing; a script would only fail later.
    const SystemPath file = SystemPath::FromHost(parsed.file);
    if (FolderExists(file) || !FileExists(file))
        std::fprintf(stderr, "korvel-cli: %s %s: the intro page stays\n", parsed.file.c_str(),
                     FolderExists(file) ? "is a folder, not a file" : "does not exist");

    CliShell shell;
    CliPresenter presenter(shell);
    // The best sound backend that starts: silent unless ALSOFT_CONF or a device says otherwise.
    Game game(shell, presenter, parsed.programDir, std::string());
    game.player().host().SetLimits(parsed.limits);
    game.player().setSandboxed(parsed.sandbox);
    game.player().setTexts(options::Translation(parsed.language).Texts());
    std::optional<Recorder> recorder;
    if (!parsed.record.empty()) {
        recorder.emplace(SystemPath::FromHost(parsed.record), shell, game.player().texts());
        game.AddJournalObserver(*recorder);
    }
    std::optional<Transcript> transcript;
    if (!parsed.transcript.empty()) {
        transcript.emplace(game.player(), shell);
        transcript->AppendTo(SystemPath::FromHost(parsed.transcript));
        game.AddObserver(*transcript);
    }
    game.player().setTestEscapes(parsed.testEscapes);
    std::optional<ConfinedGame> confined;
    if (parsed.sandbox)
        confined.emplace(parsed.file, parsed.programDir, game.player().texts(),
                         [&] { game.player().CreateSoundSystem(); });
    // Started once the process is confined: the confinement comes before any thread.
    const ScriptHost& host = game.player().host();
    const std::string stuck = ToTerminal(game.player().texts().Format(
        {ProgramText::ScriptNotStopped, {std::to_string(kStopGrace.count())}}));
    Watchdog watchdog(host, kStopGrace, stuck, kScriptNotStopped);
    CommandRunner runner(game, shell, interactive);
    // What a journal's start-up read comes before it (its seed, the clock, answers), since
    // its first location may draw, read the clock or ask already.
    std::size_t head = 0;
    while (head < commands.size() && ReadBeforeStart(commands[head].op)) runner.Run(commands[head++]);
    commands.erase(commands.begin(), commands.begin() + head);
    game.Start(parsed.startup);
    if (transcript) transcript->CatchUp();
    int status = interactive ? RunInteractive(runner, shell) : RunScript(runner, shell, commands);
    // No tick may come after this; the window's state file is the GUI's, not ours.
    shell.StopTimer();
    if (recorder) game.RemoveJournalObserver(*recorder);
    if (transcript) game.RemoveObserver(*transcript);
    // Its finalizers run under the watchdog too.
    game.player().host().Close();
    return status;
}

}  // namespace
}  // namespace korvel::cli

int main(int argc, char** argv) {
    // Host names are in the quests' code page, like everything the core holds.
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.push_back(korvel::HostName(argv[i]));
    return korvel::cli::Main(args);
}
