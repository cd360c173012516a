#pragma once
// The bytes of one message between the front end and the game's process: numbers in
// the machine's own order (both ends are the same program on the same machine), texts
// as a length and their bytes exactly (the code page's bytes, NUL and line breaks
// included). A reader that runs past the end throws WireError: a peer's garbage is an
// error, never a read beyond the message.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvel::process {

class WireError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class WireWriter {
public:
    explicit WireWriter(std::uint8_t kind) { bytes_.push_back(static_cast<char>(kind)); }

    WireWriter& U8(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); return *this; }
    WireWriter& Bool(bool value) { return U8(value ? 1 : 0); }
    WireWriter& U32(std::uint32_t value) { return Raw(&value, sizeof value); }
    WireWriter& I64(std::int64_t value) { return Raw(&value, sizeof value); }
    WireWriter& Int(int value) { return I64(value); }
    WireWriter& Text(std::string_view text);
    WireWriter& MaybeText(const std::optional<std::string>& text);

    // Room for size bytes more, for a message whose size is known before it is written.
    void Reserve(std::size_t size) { bytes_.reserve(bytes_.size() + size); }
    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

private:
    WireWriter& Raw(const void* data, std::size_t size);
    std::string bytes_;
};

class WireReader {
public:
    // The message's first byte is its kind.
    explicit WireReader(std::string_view message);

    std::uint8_t kind() const { return kind_; }
    std::uint8_t U8();
    bool Bool();
    std::uint32_t U32();
    std::int64_t I64();
    int Int();
    std::string Text();
    std::optional<std::string> MaybeText();
    // A count of items to come, each at least min bytes: one the message cannot hold is garbage.
    std::size_t Count(std::size_t min = 1);
    // Throws unless every byte was read.
    void End() const;

private:
    void Raw(void* data, std::size_t size);
    std::string_view rest_;
    std::uint8_t kind_ = 0;
};

}  // namespace korvel::process
