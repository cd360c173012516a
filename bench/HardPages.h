#pragma once
// The pages that make a tree builder slow (deep nesting, unclosed formatting elements)
// beside a plain page of the same size, as a game leaves them: the links of earlier
// moves switched off, images repaired. bench_keep_page and bench_page_print measure
// the host's one-pass readings of them against gumbo's innerHtml, which they replaced.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "page/PageDocument.h"

namespace korvel::bench {

enum PageKind { kNested, kFonts, kPlain };

inline std::string Nested(long count) {
    std::string html;
    for (long i = 0; i < count; ++i) html += "<div>";
    return html + "deep";
}

inline std::string UnclosedFonts(long count) {
    std::string html;
    for (long i = 0; i < count; ++i) html += "<font color=\"#" + std::to_string(100000 + i % 900000) + "\">x";
    return html;
}

// Styled text and links, as quests write them, of about `bytes` bytes.
inline std::string Plain(long bytes) {
    const std::string block =
        "<span style=\"font-weight:normal;font-size:16px; color:#000000;\">You are in a dark room. "
        "<a href=\"room\">Go</a> &amp; <img src=\"pic.png\"></span><br/>";
    std::string html;
    html.reserve(static_cast<std::size_t>(bytes) + block.size());
    while (static_cast<long>(html.size()) < bytes) html += block;
    return html;
}

inline void Fill(PageDocument& page, PageKind kind, long n) {
    page.write(kind == kNested ? Nested(n) : kind == kFonts ? UnclosedFonts(n) : Plain(n));
    for (std::size_t i = page.linkCount(); i-- > 1;) page.clearLinkHref(i);
    for (std::size_t i = 0; i < page.imageCount(); ++i) page.setImageSrc(i, "/quests/q/pic.png");
    page.takeOps();
}

// gumbo's parse and serialisation, once a page: its time grows with the square of the depth.
inline void BM_InnerHtml(benchmark::State& state, PageKind kind) {
    PageDocument page;
    Fill(page, kind, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(page.innerHtml());
}

inline void RegisterInnerHtml(std::initializer_list<long> depths) {
    auto parse = [](const char* name, PageKind kind) {
        return benchmark::RegisterBenchmark(name, BM_InnerHtml, kind)->Unit(benchmark::kMillisecond)->Iterations(1);
    };
    auto* nested = parse("InnerHtml/nestedDivs", kNested);
    for (long depth : depths) nested->Arg(depth);
    parse("InnerHtml/unclosedFonts", kFonts)->Arg(20000);
    parse("InnerHtml/plainBytes", kPlain)->Arg(1 << 20)->Arg(100 << 20);
}

// Takes "--with-inner-html" out of the arguments Google Benchmark reads.
inline bool TakeInnerHtmlFlag(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--with-inner-html") == 0) {
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc;
            return true;
        }
    return false;
}

inline int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace korvel::bench
