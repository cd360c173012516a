// korvel-cli's prints of the page (the text that expect reads and the interactive view
// shows, and the HTML of dump) on the pages that make a tree builder slow: deep
// nesting and unclosed formatting elements, beside a plain page of the same size.
// Both come from one walk of the host's document; the innerHtml they replaced (gumbo's
// parse and serialisation, the square of the depth) can be set beside them.
//   bench_page_print                       the prints only
//   bench_page_print --with-inner-html     innerHtml beside them (seconds per page)
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "app/cli/PlainText.h"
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

// Styled text and links, as quests write them, of about `bytes` bytes.
std::string Plain(long bytes) {
    const std::string block =
        "<span style=\"font-weight:normal;font-size:16px; color:#000000;\">You are in a dark room. "
        "<a href=\"room\">Go</a> &amp; <img src=\"pic.png\"></span><br/>";
    std::string html;
    html.reserve(static_cast<std::size_t>(bytes) + block.size());
    while (static_cast<long>(html.size()) < bytes) html += block;
    return html;
}

enum Kind { kNested, kFonts, kPlain };

void Fill(PageDocument& page, Kind kind, long n) {
    page.write(kind == kNested ? Nested(n) : kind == kFonts ? UnclosedFonts(n) : Plain(n));
    for (std::size_t i = page.linkCount(); i-- > 1;) page.clearLinkHref(i);
    page.takeOps();
}

void BM_Text(benchmark::State& state, Kind kind) {
    PageDocument page;
    Fill(page, kind, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(cli::RenderPlainText(page, true));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.stream().size()));
}

void BM_Html(benchmark::State& state, Kind kind) {
    PageDocument page;
    Fill(page, kind, state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) page.writeHtml([&](std::string_view piece) { bytes += piece.size(); });
    benchmark::DoNotOptimize(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.stream().size()));
}

void BM_InnerHtml(benchmark::State& state, Kind kind) {
    PageDocument page;
    Fill(page, kind, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(page.innerHtml());
}

void Register(bool withInnerHtml) {
    auto both = [](const char* text, const char* html, Kind kind, std::initializer_list<long> args) {
        for (long n : args) {
            benchmark::RegisterBenchmark(text, BM_Text, kind)->Arg(n)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(html, BM_Html, kind)->Arg(n)->Unit(benchmark::kMillisecond);
        }
    };
    both("Text/nestedDivs", "Html/nestedDivs", kNested, {10000, 20000, 40000, 100000, 1000000});
    both("Text/unclosedFonts", "Html/unclosedFonts", kFonts, {20000, 200000});
    both("Text/plainBytes", "Html/plainBytes", kPlain, {1 << 20, 100 << 20});
    if (!withInnerHtml) return;
    auto parse = [](const char* name, Kind kind) {
        return benchmark::RegisterBenchmark(name, BM_InnerHtml, kind)->Unit(benchmark::kMillisecond)->Iterations(1);
    };
    parse("InnerHtml/nestedDivs", kNested)->Arg(10000)->Arg(20000)->Arg(40000)->Arg(100000);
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
