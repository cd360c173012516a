// The resume of a long journal in the window, from the call to the painted frame: the
// quest loaded, every step replayed unseen, the last page shown once. The journal is
// played first on a game without a window (the reference quest, 200 links a move, each
// on a page of its own), then read back from its file as an autosave is.
// Usage (under a display): resume_latency [ROUNDS] [MOVES]
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/game/Game.h"
#include "app/game/JournalReader.h"
#include "app/game/Presenter.h"
#include "app/game/Recorder.h"
#include "app/gui/TForm1.h"
#include "bench/HarnessProgram.h"
#include "bench/LinkRowQuest.h"
#include "bench/Median.h"
#include "page/PageDocument.h"
#include "page/view/PageView.h"
#include "tests/support/FakeShell.h"
#include "tests/support/QuietPresenter.h"
#include "tests/support/window/Application.h"
#include "tests/support/window/ViewFrame.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// The journal's lines after `moves` moves of the quest.
std::vector<std::string> PlayedJournal(const bench::HarnessProgram& program, int moves) {
    const std::string file = program.Dir() + "played.journal";
    {
        FakeShell shell;
        QuietPresenter presenter;
        Game game(shell, presenter, program.Dir(), "silent");
        Recorder recorder(SystemPath::FromHost(file), shell, ProgramTexts());
        game.AddJournalObserver(recorder);
        game.Open(program.Quest());
        for (int i = 0; i < moves; ++i) game.FollowLink("loc");
        game.RemoveJournalObserver(recorder);
    }
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
    const int moves = argc > 2 ? std::atoi(argv[2]) : 10000;
    EnsureApplication();
    bench::HarnessProgram program("links.pua", bench::kLinkPageQuest);
    const std::vector<std::string> lines = PlayedJournal(program, moves);
    TForm1 form(program.Dir());
    form.resize(1200, 900);
    form.FormCreate({"resume_latency", program.Quest()});
    form.StopTimer();
    form.ShowCentred();
    WaitShown(*form.view());
    std::vector<double> samples;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        const ReadJournal read = ReadJournalLines(lines, program.Quest());
        if (form.game().Resume(read.journal)) {
            std::fprintf(stderr, "resume %d: the replay went another way\n", i + 1);
            return 1;
        }
        form.view()->notifyWhenShown();
        if (!WaitShown(*form.view(), 60000)) {
            std::fprintf(stderr, "resume %d: no frame\n", i + 1);
            return 1;
        }
        samples.push_back(clock.nsecsElapsed() / 1e6);
        Pump(300);
    }
    std::printf("resume of a %d-move journal (%d links a move) to the painted frame: median %.1f ms over %d "
                "rounds (target <= 2000 ms)\n",
                moves, bench::kLinksPerMove, bench::Median(samples), rounds);
    return 0;
}
