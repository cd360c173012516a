#include "page/PageControl.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace korvel {

namespace {

std::string ReplaceAll(const std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t start = 0, hit;
    while ((hit = text.find(from, start)) != std::string::npos) {
        out.append(text, start, hit - start).append(to);
        start = hit + from.size();
    }
    return out.append(text, start, std::string::npos);
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot open the intro page \"" + path + "\"");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error("Cannot read the intro page \"" + path + "\"");
    return text.str();
}

// Lines end with CR LF, LF or a lone CR; each becomes a line ended by CR LF.
std::string JoinLinesWithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find_first_of("\r\n", i);
        if (end == std::string_view::npos) end = text.size();
        out.append(text.substr(i, end - i)).append("\r\n");
        i = end;
        if (i < text.size() && text[i] == '\r') {
            ++i;
            if (i < text.size() && text[i] == '\n') ++i;
        } else if (i < text.size()) {
            ++i;
        }
    }
    return out;
}

}  // namespace

void ClearPage(TextWriter& writer) {
    writer.page().close();
    writer.WriteHtml("", false);
}

void FixImageSources(PageDocument& page, std::string_view folder) {
    for (std::size_t i = 0; i < page.imageCount(); ++i) {
        std::string src = page.imageSrc(i);
        if (src.find("about:blank") == std::string::npos) continue;  // written back unchanged
        page.setImageSrc(i, ReplaceAll(src, "about:blank", folder));
    }
}

std::string IntroFolder(const std::string& programDir) {
    if (!programDir.empty() && programDir.back() != '/') return programDir + "/intro/";
    return programDir + "intro/";
}

std::string ReadIntroPage(const std::string& programDir) {
    return JoinLinesWithCrLf(ReadWholeFile(IntroFolder(programDir) + "intro.htm"));
}

void ShowIntroPage(TextWriter& writer, const std::string& programDir) {
    std::string text = ReadIntroPage(programDir);
    writer.WriteHtml(text, true);
    writer.page().setBgColor("#FFFFFF");
    FixImageSources(writer.page(), IntroFolder(programDir));
}

}  // namespace korvel
