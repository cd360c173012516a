#include "base/Codec.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace korvel {

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Bytes that stand for one character at s[0]: a whole sequence, or the lead byte
// with the continuation bytes that follow it (a cut or broken sequence), at least 1.
std::size_t Utf8SequenceLength(std::string_view s) {
    const auto b = static_cast<unsigned char>(s[0]);
    std::size_t n = b < 0xC2 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF5 ? 4 : 1;
    std::size_t i = 1;
    while (i < n && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

}  // namespace

// One descriptor per direction, opened once: conversions run on every event.
struct Codec::Descriptors {
    iconv_t toUtf8 = reinterpret_cast<iconv_t>(-1);
    iconv_t fromUtf8 = reinterpret_cast<iconv_t>(-1);
    ~Descriptors() {
        if (toUtf8 != reinterpret_cast<iconv_t>(-1)) iconv_close(toUtf8);
        if (fromUtf8 != reinterpret_cast<iconv_t>(-1)) iconv_close(fromUtf8);
    }
};

Codec::Codec(std::string codePage) : codePage_(std::move(codePage)), cd_(std::make_shared<Descriptors>()) {
    cd_->toUtf8 = iconv_open("UTF-8", codePage_.c_str());
    cd_->fromUtf8 = iconv_open(codePage_.c_str(), "UTF-8");
    if (cd_->toUtf8 == reinterpret_cast<iconv_t>(-1) || cd_->fromUtf8 == reinterpret_cast<iconv_t>(-1))
        throw std::invalid_argument("Unknown code page: " + codePage_);
}

Codec::~Codec() = default;

// Converts as much of `in` as iconv accepts, appending to `out`. Returns the number
// of input bytes consumed; stops at the first byte sequence iconv rejects.
std::size_t Codec::convertRun(void* cd, std::string_view in, std::string& out) {
    auto* descriptor = static_cast<iconv_t>(cd);
    iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    while (srcLeft > 0) {
        char buffer[4096];
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        std::size_t rc = iconv(descriptor, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) break;
    }
    return in.size() - srcLeft;
}

std::string Codec::toUtf8(std::string_view bytes) const {
    std::string out;
    out.reserve(bytes.size() * 2);
    while (!bytes.empty()) {
        bytes.remove_prefix(convertRun(cd_->toUtf8, bytes, out));
        if (bytes.empty()) break;
        out += kReplacement;  // a byte with no character in the code page
        bytes.remove_prefix(1);
    }
    return out;
}

std::string Codec::fromUtf8(std::string_view utf8) const {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        utf8.remove_prefix(convertRun(cd_->fromUtf8, utf8, out));
        if (utf8.empty()) break;
        // Either a character the code page lacks or malformed UTF-8: one '?' for it.
        out += '?';
        utf8.remove_prefix(Utf8SequenceLength(utf8));
    }
    return out;
}

const Codec& QuestCodec() {
    static const Codec codec("CP1251");
    return codec;
}

}  // namespace korvel
