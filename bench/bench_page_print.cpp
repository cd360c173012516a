// korvel-cli's prints of the page (the text that expect reads and the interactive view
// shows, and the HTML of dump) on the pages that make a tree builder slow: deep
// nesting and unclosed formatting elements, beside a plain page of the same size.
// Both come from one walk of the host's document; the innerHtml they replaced (gumbo's
// parse and serialisation, the square of the depth) can be set beside them.
//   bench_page_print                       the prints only
//   bench_page_print --with-inner-html     innerHtml beside them (seconds per page)
#include "bench/HardPages.h"
#include "page/PlainText.h"

using namespace korvel;
using namespace korvel::bench;

namespace {

void BM_Text(benchmark::State& state, PageKind kind) {
    PageDocument page;
    Fill(page, kind, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(RenderPlainText(page, true));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.stream().size()));
}

void BM_Html(benchmark::State& state, PageKind kind) {
    PageDocument page;
    Fill(page, kind, state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) page.writeHtml([&](std::string_view piece) { bytes += piece.size(); });
    benchmark::DoNotOptimize(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.stream().size()));
}

void Register(bool withInnerHtml) {
    auto both = [](const char* text, const char* html, PageKind kind, std::initializer_list<long> args) {
        for (long n : args) {
            benchmark::RegisterBenchmark(text, BM_Text, kind)->Arg(n)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(html, BM_Html, kind)->Arg(n)->Unit(benchmark::kMillisecond);
        }
    };
    both("Text/nestedDivs", "Html/nestedDivs", kNested, {10000, 20000, 40000, 100000, 1000000});
    both("Text/unclosedFonts", "Html/unclosedFonts", kFonts, {20000, 200000});
    both("Text/plainBytes", "Html/plainBytes", kPlain, {1 << 20, 100 << 20});
    if (withInnerHtml) RegisterInnerHtml({10000, 20000, 40000, 100000});
}

}  // namespace

int main(int argc, char** argv) {
    Register(TakeInnerHtmlFlag(argc, argv));
    return RunBenchmarks(argc, argv);
}
