#pragma once
// The page's own sound elements, which the old browser control played and the web
// engine ignores: <bgsound>, and <embed> of an audio file. The view hides such embeds
// and the player plays them.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "page/HtmlTokenizer.h"

namespace korvel {

struct PageSound {
    static constexpr int kForever = -1;

    std::size_t offset = 0;  // of the start tag in the stream
    std::string src;         // decoded, as written in the page
    int plays = 1;           // times to play it through, or kForever
    bool autostart = true;   // an embed with autostart off waits for a control we do not show

    bool operator==(const PageSound&) const = default;
};

// The start tag of a bgsound or embed (attributes kept) as a page sound; nothing for
// an embed that is not audio. An embed is audio when its type is audio/..., or when
// the file its src names has an audio file's extension, whatever the type says (pages
// for the old control named its media player's type for music files).
std::optional<PageSound> SoundElementOf(const HtmlTag& tag);

// The loop attribute as the old control read it: absent, empty, 0 or a word it does
// not know: once; "infinite", "true" or a negative number: for ever; a number: so
// many times.
int PlaysOf(const std::optional<std::string>& loop);

// The part of a source that names the file: without the spaces around it and without
// a query or fragment, as a browser fetches it.
std::string_view SoundFilePart(std::string_view src);
// The file extensions (lower case, without the dot) that make an embed audio.
std::span<const std::string_view> AudioFileExtensions();

}  // namespace korvel
