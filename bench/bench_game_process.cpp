// What running the game in a process of its own costs the front end: a move of the
// reference quest through the game's process beside the same move on a game in the
// front end's process, taken in turn on games of their own so that both pages grow
// alike; and korvel-cli's start-up to its end, both ways, in turn. Each prints the
// medians and their ratio (the process's against the front end's own).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/game/Game.h"
#include "app/game/Presenter.h"
#include "app/process/GameClient.h"
#include "bench/LinkRowQuest.h"
#include "bench/Median.h"
#include "page/PageDocument.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

using namespace korvel;
using Clock = std::chrono::steady_clock;

// What korvel-cli's presenter does with the page, either way: lets its changes go.
class QuietPresenter final : public Presenter, public process::ClientPresenter {
public:
    void ShowPage(PageDocument& page, const std::string&) override { page.takeOps(); }
    void ShowPageChanges(const process::PageChanges&) override {}
    void ShowCommandLineHistory(const std::vector<std::string>&) override {}
    std::optional<FocusedElement> FocusNewField() override { return std::nullopt; }
    void ShowNote(const std::string&) override {}
};

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void MoveThroughProcessRatio(benchmark::State& state) {
    std::vector<double> here, there;
    for (auto _ : state) {
        test::TempFolder folder;
        const std::string quest = folder.write("quest.pua", bench::kLinkRowQuest);
        test::FakeShell shell;
        QuietPresenter presenter;
        Game game(shell, presenter, folder.folder(), "silent");
        game.Open(quest);
        process::GameSetup setup{KORVEL_PROGRAM_DIR, "silent", {}, false, options::Language::Russian, "",
                                 process::ModelOf(shell)};
        process::GameClient client(shell, presenter, setup, std::chrono::seconds(30), KORVEL_CLI);
        client.Open(quest);
        for (int i = 0; i < 1000; ++i) {
            const auto a = Clock::now();
            game.FollowLink("loc");
            const auto b = Clock::now();
            client.FollowLink("loc");
            const auto c = Clock::now();
            here.push_back(Micros(b - a));
            there.push_back(Micros(c - b));
        }
    }
    state.counters["here_us"] = bench::Median(here);
    state.counters["process_us"] = bench::Median(there);
    state.counters["ratio"] = bench::Median(there) / bench::Median(here);
}
BENCHMARK(MoveThroughProcessRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

// korvel-cli from its start to its end on a script that only prints the first page.
double RunCli(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = Clock::now();
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Micros(end - start) / 1000.0 : -1;
}

void StartUpRatio(benchmark::State& state) {
    test::TempFolder folder;
    const std::string quest = folder.write("quest.pua", bench::kLinkRowQuest);
    const std::string script = folder.write("test.cmd", "click loc\n");
    const std::vector<std::string> plain{KORVEL_CLI, "--program-dir", KORVEL_PROGRAM_DIR, quest, script};
    std::vector<std::string> child = plain;
    child.insert(child.begin() + 1, "--game-process");
    std::vector<double> here, there;
    int round = 0;
    for (auto _ : state) {
        // The first side changes every round.
        const bool childFirst = round++ % 2 == 1;
        double a = RunCli(childFirst ? child : plain);
        double b = RunCli(childFirst ? plain : child);
        if (a < 0 || b < 0) state.SkipWithError("korvel-cli failed");
        here.push_back(childFirst ? b : a);
        there.push_back(childFirst ? a : b);
    }
    state.counters["here_ms"] = bench::Median(here);
    state.counters["process_ms"] = bench::Median(there);
    state.counters["ratio"] = bench::Median(there) / bench::Median(here);
}
BENCHMARK(StartUpRatio)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
