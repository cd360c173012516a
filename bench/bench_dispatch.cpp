// Switching off the links of a page at a click: links cleared at earlier clicks must
// cost nothing, however many pile up during play without cls.
#include <benchmark/benchmark.h>

#include <string>

#include "input/LinkDispatch.h"
#include "page/PageDocument.h"

namespace {

const int kLiveLinks = 100;

std::string Links(int count, const char* prefix) {
    std::string html;
    for (int i = 0; i < count; ++i)
        html += "<a href=\"" + std::string(prefix) + std::to_string(i) + "\">go " +
                std::to_string(i) + "</a> ";
    return html;
}

// The live links as a location writes them (untimed), then the next click's
// switch-off (timed).
void NextClick(benchmark::State& state, korvel::PageDocument& page, const std::string& live) {
    state.PauseTiming();
    page.write(live);
    page.takeOps();
    state.ResumeTiming();
    korvel::DisablePageLinks(page);
    benchmark::DoNotOptimize(page.linkCount());
}

// Baseline: a fresh page that holds only the 100 live links.
void DisableLinks_FreshPage(benchmark::State& state) {
    const std::string live = Links(kLiveLinks, "live");
    korvel::PageDocument page;
    for (auto _ : state) {
        state.PauseTiming();
        page.close();
        state.ResumeTiming();
        NextClick(state, page, live);
    }
}

// Play without cls: 10,000 links switched off at earlier clicks, and every click adds
// the 100 it switched off, so the page holds 10,000 to 29,900 dead links meanwhile.
void DisableLinks_After10000Dead(benchmark::State& state) {
    const std::string live = Links(kLiveLinks, "live");
    korvel::PageDocument page;
    page.write(Links(10000, "dead"));
    korvel::DisablePageLinks(page);
    for (auto _ : state) NextClick(state, page, live);
}

BENCHMARK(DisableLinks_FreshPage)->Iterations(200)->Repetitions(9)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(DisableLinks_After10000Dead)->Iterations(200)->Repetitions(9)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
