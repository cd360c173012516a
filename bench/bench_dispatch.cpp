// Switching off the links of a page at a click: links cleared at earlier clicks must
// cost nothing, however many pile up during play without cls.
#include <benchmark/benchmark.h>

#include <string>

#include "input/LinkDispatch.h"
#include "page/PageDocument.h"

namespace {

std::string Links(int count, const char* prefix) {
    std::string html;
    for (int i = 0; i < count; ++i)
        html += "<a href=\"" + std::string(prefix) + std::to_string(i) + "\">go " +
                std::to_string(i) + "</a> ";
    return html;
}

// A fresh page with `dead` links switched off at earlier clicks and 100 live ones
// (built untimed at every iteration, so the dead ones stay exactly that many); timed:
// switching off the live ones, as the next click does.
void DisableLiveLinks(benchmark::State& state) {
    const int dead = static_cast<int>(state.range(0));
    const std::string deadLinks = Links(dead, "dead");
    const std::string liveLinks = Links(100, "live");
    korvel::PageDocument page;
    for (auto _ : state) {
        state.PauseTiming();
        page.close();
        page.write(deadLinks);
        korvel::DisablePageLinks(page);
        page.write(liveLinks);
        page.takeOps();
        state.ResumeTiming();
        korvel::DisablePageLinks(page);
        benchmark::DoNotOptimize(page.linkCount());
    }
}
BENCHMARK(DisableLiveLinks)->ArgName("dead")->Arg(0)->Arg(10000)->Iterations(200)
    ->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
