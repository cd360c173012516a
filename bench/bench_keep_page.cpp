// Keeping the game page when the menu opens, on the pages that make a tree builder
// slow: deep nesting and unclosed formatting elements, beside a plain page of the
// same size. Keeping is measured against the innerHtml it replaced (gumbo's parse and
// serialisation), which costs time by the square of the depth.
//   bench_keep_page                       keeping only
//   bench_keep_page --with-inner-html     the parse beside it (seconds per page)
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "page/PageDocument.h"

using namespace korvel;

namespace {

std::string Nested(long count) {
    std::string html;
    for (long i = 0; i < count; ++i) html += "<div>";
    return html + "deep";
}

std::string UnclosedFonts(long count) {
    std::string html;
    for (long i = 0; i < count; ++i) html += "<font color=\"#" + std::to_string(100000 + i % 900000) + "\">x";
    return html;
}

// A page of styled text and links, as quests write them, of about `bytes` bytes.
std::string Plain(long bytes) {
    const std::string block =
        "<span style=\"font-weight:normal;font-size:16px; color:#000000;\">You are in a dark room. "
        "<a href=\"room\">Go</a> <img src=\"pic.png\"></span><br/>";
    std::string html;
    html.reserve(static_cast<std::size_t>(bytes) + block.size());
    while (static_cast<long>(html.size()) < bytes) html += block;
    return html;
}

enum Kind { kNested, kFonts, kPlain };

void Fill(PageDocument& page, Kind kind, long n) {
    page.write(kind == kNested ? Nested(n) : kind == kFonts ? UnclosedFonts(n) : Plain(n));
    // What a game leaves behind: the links of earlier moves switched off, images repaired.
    for (std::size_t i = page.linkCount(); i-- > 1;) page.clearLinkHref(i);
    for (std::size_t i = 0; i < page.imageCount(); ++i) page.setImageSrc(i, "/quests/q/pic.png");
    page.takeOps();
}

void BM_KeepPage(benchmark::State& state, Kind kind) {
    PageDocument page;
    Fill(page, kind, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(page.keptPage());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.stream().size()));
}

void BM_InnerHtml(benchmark::State& state, Kind kind) {
    PageDocument page;
    Fill(page, kind, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(page.innerHtml());
}

void Register(bool withInnerHtml) {
    auto keep = [](const char* name, Kind kind) {
        return benchmark::RegisterBenchmark(name, BM_KeepPage, kind)->Unit(benchmark::kMillisecond);
    };
    keep("KeepPage/nestedDivs", kNested)->Arg(30000)->Arg(60000)->Arg(100000)->Arg(1000000);
    keep("KeepPage/unclosedFonts", kFonts)->Arg(20000)->Arg(200000);
    keep("KeepPage/plainBytes", kPlain)->Arg(1 << 20)->Arg(100 << 20);
    if (!withInnerHtml) return;
    auto parse = [](const char* name, Kind kind) {
        return benchmark::RegisterBenchmark(name, BM_InnerHtml, kind)->Unit(benchmark::kMillisecond)->Iterations(1);
    };
    parse("InnerHtml/nestedDivs", kNested)->Arg(10000)->Arg(30000)->Arg(60000)->Arg(100000);
    parse("InnerHtml/unclosedFonts", kFonts)->Arg(20000);
    parse("InnerHtml/plainBytes", kPlain)->Arg(1 << 20)->Arg(100 << 20);
}

}  // namespace

int main(int argc, char** argv) {
    bool withInnerHtml = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--with-inner-html") == 0) {
            withInnerHtml = true;
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc;
            break;
        }
    Register(withInnerHtml);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
