// korvel-cli: the player without a window, for tests and for quest authors.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <fstream>
#include <iostream>
#include <memory>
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
#include "app/process/GameClient.h"
#include "app/process/GameServer.h"
#include "app/process/LocalGame.h"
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
// The game could not be played on: a chunk the script watch could not stop, or the
// game's process that died or went silent. The same status whichever process it was.
const int kScriptNotStopped = 3;
const int kGameProcessFailed = 3;
// What the script watch has beyond a chunk's time before the process ends instead.
constexpr std::chrono::seconds kStopGrace{2};

// Started once the process is confined: the confinement comes before any thread.
std::unique_ptr<Watchdog> WatchdogOver(Game& game) {
    const std::string stuck = ToTerminal(game.player().texts().Format(
        {ProgramText::ScriptNotStopped, {std::to_string(kStopGrace.count())}}));
    return std::make_unique<Watchdog>(game.player().host(), kStopGrace, stuck, kScriptNotStopped);
}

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

// Plays the script on the game, however it runs. opened: what follows once the files
// named on the command line are open; started: what follows start-up.
int Play(process::GameControl& game, CliShell& shell, const ProgramTexts& texts, const CliOptions& parsed,
         std::vector<Command> commands, bool interactive, const std::function<void()>& opened,
         const std::function<void()>& started) {
    std::optional<Recorder> recorder;
    if (!parsed.record.empty()) {
        recorder.emplace(SystemPath::FromHost(parsed.record), shell, texts);
        game.AddJournalObserver(*recorder);
    }
    opened();
    CommandRunner runner(game, shell, interactive);
    // What a journal's start-up read comes before it (its seed, the clock, answers), since
    // its first location may draw, read the clock or ask already.
    std::size_t head = 0;
    while (head < commands.size() && ReadBeforeStart(commands[head].op)) runner.Run(commands[head++]);
    commands.erase(commands.begin(), commands.begin() + head);
    game.Start(parsed.startup);
    started();
    int status = interactive ? RunInteractive(runner, shell) : RunScript(runner, shell, commands);
    // No tick may come after this; the window's state file is the GUI's, not ours.
    shell.StopTimer();
    if (recorder) game.RemoveJournalObserver(*recorder);
    return status;
}

int PlayHere(CliShell& shell, const CliOptions& parsed, std::vector<Command> commands, bool interactive) {
    CliPresenter presenter(shell);
    // The best sound backend that starts: silent unless ALSOFT_CONF or a device says otherwise.
    Game game(shell, presenter, parsed.programDir, std::string());
    game.player().host().SetLimits(parsed.limits);
    game.player().setSandboxed(parsed.sandbox);
    game.player().setTexts(options::Translation(parsed.language).Texts());
    std::optional<Transcript> transcript;
    if (!parsed.transcript.empty()) {
        transcript.emplace(game.player(), shell);
        transcript->AppendTo(SystemPath::FromHost(parsed.transcript));
        game.AddObserver(*transcript);
    }
    game.player().setTestEscapes(parsed.testEscapes);
    std::optional<ConfinedGame> confined;
    std::unique_ptr<Watchdog> watchdog;
    auto confine = [&] {
        if (parsed.sandbox)
            confined.emplace(parsed.file, parsed.programDir, game.player().texts(),
                             [&] { game.player().CreateSoundSystem(); });
        watchdog = WatchdogOver(game);
    };
    process::LocalGame local(game);
    int status = Play(local, shell, game.player().texts(), parsed, std::move(commands), interactive, confine,
                      [&] { if (transcript) transcript->CatchUp(); });
    if (transcript) game.RemoveObserver(*transcript);
    // Its finalizers run under the watchdog too.
    game.player().host().Close();
    return status;
}

// The longest the game's process may say nothing within one command: beyond what the
// script watch gives a chunk, so a chunk it stops is no failure.
std::chrono::milliseconds AnswerLimit(const ScriptLimits& limits) {
    if (limits.time.count() == 0) return std::chrono::hours(1);
    return limits.time * 2 + std::chrono::seconds(30);
}

// The game in a process of its own; the transcript is written there, the recording here,
// from the journal's events, so it keeps every step taken before a game's process died.
int PlayInItsOwnProcess(CliShell& shell, const CliOptions& parsed, std::vector<Command> commands, bool interactive) {
    CliPresenter presenter(shell);
    process::GameSetup setup{parsed.programDir, std::string(), parsed.limits, parsed.sandbox,
                             parsed.language, parsed.transcript, process::ModelOf(shell),
                             parsed.file, parsed.testEscapes};
    try {
        process::GameClient game(shell, presenter, setup, AnswerLimit(parsed.limits));
        // The words are the recording's alone here (its errors); the game has its own.
        const ProgramTexts texts =
            parsed.record.empty() ? ProgramTexts() : options::Translation(parsed.language).Texts();
        return Play(game, shell, texts, parsed, std::move(commands), interactive, [] {}, [] {});
    } catch (const process::GameProcessError& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "korvel-cli: %s\n", e.what());
        return kGameProcessFailed;
    } catch (const process::ChannelError& e) {
        std::fprintf(stderr, "korvel-cli: %s\n", e.what());
        return kGameProcessFailed;
    }
}

// The game's process: in the sandbox it confines itself as korvel-cli does before the
// quest's code runs, the transcript open by then (the recording is the front end's).
// A chunk it cannot stop ends that process as it ends korvel-cli's own.
int ServeGame(int fd) {
    InitTerminalEncoding();
    std::optional<ConfinedGame> confined;
    std::unique_ptr<Watchdog> watchdog;
    return process::ServeGame(
        fd,
        [&](Game& game, const process::GameSetup& setup) {
            game.player().setTestEscapes(setup.testEscapes);
            if (setup.sandboxed)
                confined.emplace(setup.questFile, setup.programDir, game.player().texts(),
                                 [&] { game.player().CreateSoundSystem(); });
            watchdog = WatchdogOver(game);
        },
        [&](Game& game) {
            game.player().host().Close();
            watchdog.reset();
        });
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
    return parsed.gameProcess ? PlayInItsOwnProcess(shell, parsed, commands, interactive)
                              : PlayHere(shell, parsed, commands, interactive);
}

}  // namespace
}  // namespace korvel::cli

int main(int argc, char** argv) {
    // The game's process of a korvel-cli that plays with --game-process.
    if (argc == 3 && std::strcmp(argv[1], korvel::process::kServeGameOption) == 0)
        return korvel::cli::ServeGame(std::atoi(argv[2]));
    // Host names are in the quests' code page, like everything the core holds.
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.push_back(korvel::HostName(argv[i]));
    return korvel::cli::Main(args);
}
