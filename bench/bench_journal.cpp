// What the journal costs the game: a move with it kept (in memory and written to a file
// as play goes on) beside the same move on the player alone; an undo after many moves;
// the resume of a long journal; the bytes a move adds to the file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game/Game.h"
#include "app/game/JournalReader.h"
#include "app/game/Presenter.h"
#include "app/game/Recorder.h"
#include "bench/LinkRowQuest.h"
#include "input/LinkDispatch.h"
#include "page/PageDocument.h"
#include "runtime/Player.h"
#include "tests/support/FakeShell.h"
#include "tests/support/QuietPresenter.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace korvel;

// A game of the reference quest, its journal written to a file (or kept in memory only).
struct JournalBench {
    test::TempFolder folder;
    test::FakeShell shell;
    test::QuietPresenter presenter;
    std::unique_ptr<Game> game;
    std::unique_ptr<Recorder> recorder;
    explicit JournalBench(bool file, const char* questText = bench::kLinkRowQuest) {
        const std::string quest = folder.write("quest.pua", questText);
        game = std::make_unique<Game>(shell, presenter, folder.folder(), "silent");
        if (file) {
            recorder = std::make_unique<Recorder>(SystemPath::FromHost(folder.file("game.journal")), shell, ProgramTexts());
            game->AddJournalObserver(*recorder);
        }
        game->Open(quest);
    }
    ~JournalBench() {
        if (recorder) game->RemoveJournalObserver(*recorder);
    }
    void Moves(int count) {
        for (int i = 0; i < count; ++i) game->FollowLink("loc");
    }
};

// The move as the player alone takes it: the link followed, then the page's sounds and
// changes taken as the game's after-event step takes them, without a journal.
void MovePlayerAlone(benchmark::State& state) {
    JournalBench b(false);
    Player& player = b.game->player();
    for (auto _ : state) {
        WebBrowser10BeforeNavigate2(player, "loc");
        player.UpdatePageSounds();
        player.page().takeOps();
    }
}
BENCHMARK(MovePlayerAlone)->Unit(benchmark::kMicrosecond)->Iterations(1000)->Repetitions(5)->ReportAggregatesOnly(true);

// The same move through the game: recorded, its page's digest taken, written to the file.
void MoveWithJournal(benchmark::State& state) {
    JournalBench b(true);
    for (auto _ : state) b.game->FollowLink("loc");
}
BENCHMARK(MoveWithJournal)->Unit(benchmark::kMicrosecond)->Iterations(1000)->Repetitions(5)->ReportAggregatesOnly(true);

// Both moves in turn, one each on a game of its own, so that both pages grow alike and
// whatever else the machine does weighs on both: the ratio is the journal's cost.
void MoveJournalRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double alone = 0, journal = 0;
    long moves = 0;
    for (auto _ : state) {
        JournalBench plain(false), kept(true);
        Player& player = plain.game->player();
        for (int i = 0; i < 1000; ++i) {
            const auto a = Clock::now();
            WebBrowser10BeforeNavigate2(player, "loc");
            player.UpdatePageSounds();
            player.page().takeOps();
            const auto b = Clock::now();
            kept.game->FollowLink("loc");
            const auto c = Clock::now();
            alone += std::chrono::duration<double, std::micro>(b - a).count();
            journal += std::chrono::duration<double, std::micro>(c - b).count();
            ++moves;
        }
    }
    state.counters["alone_us"] = alone / moves;
    state.counters["journal_us"] = journal / moves;
    state.counters["ratio"] = journal / alone;
}
BENCHMARK(MoveJournalRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

// One undo after 1,000 moves: the quest loaded again and 999 moves replayed unseen. The
// reference quest's moves each show a page of their own; "growing" keeps every row on
// one page (200,000 links at the end).
void UndoAfter1000Moves(benchmark::State& state, const char* questText) {
    JournalBench b(false, questText);
    b.Moves(1000);
    for (auto _ : state) {
        b.game->Undo();
        state.PauseTiming();
        b.game->Redo();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(UndoAfter1000Moves, page_a_move, bench::kLinkPageQuest)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(UndoAfter1000Moves, growing, bench::kLinkRowQuest)->Unit(benchmark::kMillisecond)->Iterations(5);

// A journal of 10,000 moves of the reference quest read from its file and replayed to
// the last page.
void ResumeOf10000Moves(benchmark::State& state) {
    std::vector<std::string> lines;
    std::string quest;
    std::uintmax_t bytes = 0;
    {
        JournalBench b(true, bench::kLinkPageQuest);
        b.Moves(10000);
        quest = b.folder.file("quest.pua");
        b.game->RemoveJournalObserver(*b.recorder);
        b.recorder.reset();
        std::ifstream in(b.folder.file("game.journal"), std::ios::binary);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        bytes = std::filesystem::file_size(b.folder.file("game.journal"));
    }
    test::TempFolder folder;
    folder.write("quest.pua", bench::kLinkPageQuest);
    test::FakeShell shell;
    test::QuietPresenter presenter;
    for (auto _ : state) {
        Game game(shell, presenter, folder.folder(), "silent");
        ReadJournal read = ReadJournalLines(lines, folder.file("quest.pua"));
        if (game.Resume(read.journal)) state.SkipWithError("the replay went another way");
    }
    state.counters["bytes_per_move"] = static_cast<double>(bytes) / 10000.0;
}
BENCHMARK(ResumeOf10000Moves)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
