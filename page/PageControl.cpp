/*
 * Empties the page or fills it with the intro, whose image addresses are repaired after the write,
 * since only then does the page list them.
 */
#include "page/PageControl.h"

#include "base/FileName.h"
#include "base/Files.h"
#include "base/Text.h"

namespace korvel {


// Without the close, the empty write would go to the document still open and clear nothing.
void ClearPage(TextWriter& writer) {
    writer.page().close();
    writer.WriteHtml("", false);
}

// imageSrc reports a relative "a.gif" as "about:blanka.gif", so swapping the prefix for the folder
// gives folder + "a.gif".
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

std::string ReadIntroPage(const std::string& programDir, const std::string& fileName) {
    return JoinLinesWithCrLf(ReadFileBytes(SystemPath::FromHost(IntroFolder(programDir) + fileName)));
}

void ShowIntroPage(TextWriter& writer, const std::string& programDir, const std::string& fileName) {
    std::string text = ReadIntroPage(programDir, fileName);
    writer.WriteHtml(text, true);
    writer.page().setBgColor("#FFFFFF");
    FixImageSources(writer.page(), IntroFolder(programDir));
}

}  // namespace korvel
