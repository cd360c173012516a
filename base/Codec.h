#pragma once
// The page text, captions and file names are 8-bit bytes in the quest's code page;
// Qt speaks Unicode. This is the one place where the two meet.
#include <memory>
#include <string>
#include <string_view>

namespace korvel {

class Codec {
public:
    // Throws std::invalid_argument when iconv does not know the code page.
    explicit Codec(std::string codePage = "CP1251");
    ~Codec();
    // Bytes in the code page to UTF-8. A byte with no character becomes U+FFFD.
    std::string toUtf8(std::string_view bytes) const;
    // UTF-8 to bytes in the code page. A character with no byte becomes '?'.
    std::string fromUtf8(std::string_view utf8) const;
    const std::string& codePage() const { return codePage_; }

private:
    struct Descriptors;
    static std::size_t convertRun(void* cd, std::string_view in, std::string& out);
    std::string codePage_;
    std::shared_ptr<Descriptors> cd_;
};

// The code page of the quests (Windows-1251).
const Codec& QuestCodec();

}  // namespace korvel
