// Keeping the game page when the menu opens, on the pages that make a tree builder
// slow, against the innerHtml it replaced (bench/HardPages.h).
//   bench_keep_page                       keeping only
//   bench_keep_page --with-inner-html     the parse beside it (seconds per page)
#include "bench/HardPages.h"

using namespace korvel;
using namespace korvel::bench;

namespace {

void BM_KeepPage(benchmark::State& state, PageKind kind) {
    PageDocument page;
    Fill(page, kind, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(page.keptPage());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.stream().size()));
}

void Register(bool withInnerHtml) {
    auto keep = [](const char* name, PageKind kind) {
        return benchmark::RegisterBenchmark(name, BM_KeepPage, kind)->Unit(benchmark::kMillisecond);
    };
    keep("KeepPage/nestedDivs", kNested)->Arg(30000)->Arg(60000)->Arg(100000)->Arg(1000000);
    keep("KeepPage/unclosedFonts", kFonts)->Arg(20000)->Arg(200000);
    keep("KeepPage/plainBytes", kPlain)->Arg(1 << 20)->Arg(100 << 20);
    if (withInnerHtml) RegisterInnerHtml({10000, 30000, 60000, 100000});
}

}  // namespace

int main(int argc, char** argv) {
    Register(TakeInnerHtmlFlag(argc, argv));
    return RunBenchmarks(argc, argv);
}
