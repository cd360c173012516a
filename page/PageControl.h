#pragma once
#include <string>
#include <string_view>

#include "page/TextWriter.h"

namespace korvel {

// close, then an empty write: a new, empty document (styled when the gate is open).
void ClearPage(TextWriter& writer);
// Every image source: each "about:blank" replaced by folder, written back.
void FixImageSources(PageDocument& page, std::string_view folder);
// The lines of the intro page's file fileName (one for each language) joined with
// CR LF after each. Throws std::runtime_error with a message naming the file when it
// cannot be read.
std::string ReadIntroPage(const std::string& programDir, const std::string& fileName);
// Folder of the intro page: programDir + "intro/".
std::string IntroFolder(const std::string& programDir);
// Write the intro text, white background, images repaired against the intro folder.
void ShowIntroPage(TextWriter& writer, const std::string& programDir, const std::string& fileName);

}  // namespace korvel
