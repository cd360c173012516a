/*
 * Packs and unpacks the fields of a message. The writer appends to one string; the reader keeps a
 * view of what is left, and each read checks the length, copies and then advances. Fields carry no
 * tags, so both ends must name them in the same order, and the message must outlive its reader.
 */
#include "app/process/Wire.h"

#include <cstring>

namespace korvel::process {

WireWriter& WireWriter::Raw(const void* data, std::size_t size) {
    bytes_.append(static_cast<const char*>(data), size);
    return *this;
}

WireWriter& WireWriter::Text(std::string_view text) {
    U32(static_cast<std::uint32_t>(text.size()));
    bytes_.append(text);
    return *this;
}

WireWriter& WireWriter::MaybeText(const std::optional<std::string>& text) {
    Bool(text.has_value());
    return text ? Text(*text) : *this;
}

WireReader::WireReader(std::string_view message) : rest_(message) {
    if (rest_.empty()) throw WireError("an empty message");
    kind_ = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
}

void WireReader::Raw(void* data, std::size_t size) {
    if (rest_.size() < size) throw WireError("a message cut short");
    std::memcpy(data, rest_.data(), size);
    rest_.remove_prefix(size);
}

std::uint8_t WireReader::U8() {
    std::uint8_t value;
    Raw(&value, sizeof value);
    return value;
}

bool WireReader::Bool() {
    std::uint8_t value = U8();
    if (value > 1) throw WireError("a truth value that is neither");
    return value == 1;
}

std::uint32_t WireReader::U32() {
    std::uint32_t value;
    Raw(&value, sizeof value);
    return value;
}

std::int64_t WireReader::I64() {
    std::int64_t value;
    Raw(&value, sizeof value);
    return value;
}

int WireReader::Int() {
    std::int64_t value = I64();
    // An int travels as 64 bits, so 2147483648 arrives whole and is refused here instead of being
    // changed by the cast.
    if (value < INT32_MIN || value > INT32_MAX) throw WireError("a number out of range");
    return static_cast<int>(value);
}

std::string WireReader::Text() {
    std::uint32_t size = U32();
    if (rest_.size() < size) throw WireError("a text longer than its message");
    std::string text(rest_.substr(0, size));
    rest_.remove_prefix(size);
    return text;
}

std::optional<std::string> WireReader::MaybeText() {
    if (!Bool()) return std::nullopt;
    return Text();
}

std::size_t WireReader::Count(std::size_t min) {
    std::uint32_t count = U32();
    // With 10 bytes left and a min of 4, 10 / 4 is 2, so a count of 3 is refused. Dividing avoids
    // the overflow a product could have, and a min of 0 counts as 1.
    if (count > rest_.size() / (min ? min : 1)) throw WireError("more items than the message holds");
    return count;
}

void WireReader::End() const {
    if (!rest_.empty()) throw WireError("bytes left over at a message's end");
}

}  // namespace korvel::process
