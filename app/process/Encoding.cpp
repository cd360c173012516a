/*
 * Turns the game's values into wire fields and back, with a Write and a matching reader for each.
 * The fields carry no names, so the order of calls is the format, and a change to one side must be
 * made to the other. Larger values are built from the functions of their parts: a journal writes
 * its start, which writes an entry, which writes readings and an action. Lists go as a 32-bit
 * count followed by their items.
 */
#include "app/process/Encoding.h"

#include "app/game/Journal.h"

namespace korvel::process {
namespace {

// Holds only while the enum counts up from 0 without gaps and last is its highest value. A byte
// above last throws here, before it can become an enum value that no switch expects.
template <typename Enum>
Enum ReadEnum(WireReader& in, Enum last) {
    std::uint8_t value = in.U8();
    if (value > static_cast<std::uint8_t>(last)) throw WireError("a value of no known kind");
    return static_cast<Enum>(value);
}

template <typename Enum>
void WriteEnum(WireWriter& out, Enum value) { out.U8(static_cast<std::uint8_t>(value)); }

}  // namespace

void Write(WireWriter& out, const Action& action) {
    WriteEnum(out, action.kind);
    out.Text(action.text).Int(action.key);
    Write(out, action.focused);
    out.U32(static_cast<std::uint32_t>(action.stroke.size()));
    for (ScreenPoint point : action.stroke) Write(out, point);
    out.Text(action.label);
}

Action ReadAction(WireReader& in) {
    Action action;
    // Start is taken as the highest kind; a kind added after it would be refused until this
    // argument changes.
    action.kind = ReadEnum(in, ActionKind::Start);
    action.text = in.Text();
    action.key = in.Int();
    action.focused = ReadFocused(in);
    for (std::size_t n = in.Count(16); n > 0; --n) action.stroke.push_back(ReadPoint(in));
    action.label = in.Text();
    return action;
}

void Write(WireWriter& out, const Reading& reading) {
    WriteEnum(out, reading.kind);
    // repeat travels as 64 bits, so the layout does not depend on how wide long is; the reader
    // casts it back.
    out.Text(reading.text).I64(reading.value).I64(reading.repeat);
}

Reading ReadReading(WireReader& in) {
    Reading reading;
    reading.kind = ReadEnum(in, Reading::Kind::Output);
    reading.text = in.Text();
    reading.value = in.I64();
    reading.repeat = static_cast<long>(in.I64());
    return reading;
}

void Write(WireWriter& out, const JournalEntry& entry) {
    out.U32(static_cast<std::uint32_t>(entry.readings.size()));
    for (const Reading& reading : entry.readings) Write(out, reading);
    Write(out, entry.action);
    // The digest field is written even when there is none, as 0. The flag before it tells a
    // missing digest from one whose value really is 0.
    out.I64(entry.ticks).Bool(entry.digest.has_value()).U32(entry.digest.value_or(0));
}

JournalEntry ReadEntry(WireReader& in) {
    JournalEntry entry;
    // 21 is the size of a reading with empty text: 1 byte of kind, 4 of text length, and 8 each
    // for value and repeat. It has to follow any change to those fields.
    for (std::size_t n = in.Count(21); n > 0; --n) entry.readings.push_back(ReadReading(in));
    entry.action = ReadAction(in);
    entry.ticks = static_cast<long>(in.I64());
    bool digested = in.Bool();
    // Read even when the flag is false, since the writer always sends it; skipping it would leave
    // the reader four bytes behind for whatever follows.
    std::uint32_t digest = in.U32();
    if (digested) entry.digest = digest;
    return entry;
}

void Write(WireWriter& out, const JournalStart& start) {
    out.Text(start.file).Text(start.version).U32(start.seed);
    Write(out, start.startUp);
}

JournalStart ReadStart(WireReader& in) {
    JournalStart start;
    start.file = in.Text();
    start.version = in.Text();
    start.seed = in.U32();
    start.startUp = ReadEntry(in);
    return start;
}

void Write(WireWriter& out, const Journal& journal) {
    Write(out, journal.start());
    out.U32(static_cast<std::uint32_t>(journal.size()));
    for (std::size_t i = 0; i < journal.size(); ++i) Write(out, journal[i]);
    out.U32(static_cast<std::uint32_t>(journal.origins().size()));
    for (const auto& [file, bytes] : journal.origins()) out.Text(file).MaybeText(bytes);
}

Journal ReadJournal(WireReader& in) {
    Journal journal;
    // The journal is rebuilt through its own methods in the order of the wire: its start, then the
    // steps, then the origins.
    journal.Begin(ReadStart(in));
    for (std::size_t n = in.Count(); n > 0; --n) journal.Add(ReadEntry(in));
    for (std::size_t n = in.Count(5); n > 0; --n) {
        // Read in a statement of its own, because C++ does not fix the order in which a call's
        // arguments are evaluated, and the name must be read before the bytes.
        std::string file = in.Text();
        journal.NoteOrigin(file, in.MaybeText());
    }
    return journal;
}

void Write(WireWriter& out, const std::optional<FocusedElement>& focused) {
    out.Bool(focused.has_value());
    if (focused) out.Text(focused->className).Text(focused->value);
}

std::optional<FocusedElement> ReadFocused(WireReader& in) {
    if (!in.Bool()) return std::nullopt;
    FocusedElement focused;
    focused.className = in.Text();
    focused.value = in.Text();
    return focused;
}

void Write(WireWriter& out, ScreenPoint point) { out.Int(point.x).Int(point.y); }

ScreenPoint ReadPoint(WireReader& in) {
    ScreenPoint point;
    point.x = in.Int();
    point.y = in.Int();
    return point;
}

void Write(WireWriter& out, const WindowBounds& bounds) {
    out.Int(bounds.left).Int(bounds.top).Int(bounds.width).Int(bounds.height);
}

WindowBounds ReadBounds(WireReader& in) {
    WindowBounds bounds;
    bounds.left = in.Int();
    bounds.top = in.Int();
    bounds.width = in.Int();
    bounds.height = in.Int();
    return bounds;
}

void Write(WireWriter& out, const CommandLineColors& colors) {
    out.U32(colors.color).U32(colors.buttonColor).U32(colors.fontColor);
}

CommandLineColors ReadColors(WireReader& in) {
    CommandLineColors colors;
    colors.color = in.U32();
    colors.buttonColor = in.U32();
    colors.fontColor = in.U32();
    return colors;
}

void Write(WireWriter& out, const PageChanges& changes) {
    // The 9 is 4 bytes of folder length, 1 of flag and 4 of count; each change adds 13, for kind,
    // text length and index. A folder of 10 bytes with two changes of 100 and 0 text bytes gives
    // 19 + 113 + 13 = 145.
    std::size_t size = changes.folder.size() + 9;
    for (const PageOp& op : changes.ops) size += op.text.size() + 13;
    out.Reserve(size);
    out.Text(changes.folder).Bool(changes.rebuilt).U32(static_cast<std::uint32_t>(changes.ops.size()));
    for (const PageOp& op : changes.ops) {
        WriteEnum(out, op.kind);
        out.Text(op.text).I64(static_cast<std::int64_t>(op.index));
    }
}

PageChanges ReadPageChanges(WireReader& in) {
    PageChanges changes;
    changes.folder = in.Text();
    changes.rebuilt = in.Bool();
    std::size_t n = in.Count(13);
    changes.ops.reserve(n);
    for (; n > 0; --n) {
        // Braces evaluate their items from left to right, so the kind is read before the text; a
        // plain function call would not promise that.
        PageOp op{ReadEnum(in, PageOp::Kind::Keep), in.Text(), 0};
        op.index = static_cast<std::size_t>(in.I64());
        changes.ops.push_back(std::move(op));
    }
    return changes;
}

void Write(WireWriter& out, const std::vector<std::string>& texts) {
    out.U32(static_cast<std::uint32_t>(texts.size()));
    for (const std::string& text : texts) out.Text(text);
}

std::vector<std::string> ReadTexts(WireReader& in) {
    std::vector<std::string> texts;
    for (std::size_t n = in.Count(4); n > 0; --n) texts.push_back(in.Text());
    return texts;
}

}  // namespace korvel::process
