// Messages keep their bytes exactly, and a damaged one is an error, never a read past its end.
#include <gtest/gtest.h>

#include "app/game/Journal.h"
#include "app/process/Encoding.h"
#include "app/process/Wire.h"

namespace korvel::process {
namespace {

// Writes messages with a WireWriter, reads them back with a WireReader and compares the two. A
// message opens with its kind, and its fields are read in the order they were written. Damaged
// bytes go to the page reader, which must answer with WireError. The helper here gives all 256
// byte values in order, zero and those above 127 among them, for texts that are not valid in any
// one encoding.
std::string EveryByte() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    return bytes;
}

TEST(Wire, texts_comeBackByteForByte) {
    // The lone zero needs its count: built from the literal alone, the string would end before it
    // and be a second empty text.
    const std::string texts[] = {"", std::string("\0", 1), "line\r\nbreak\n", "\xcf\xf0\xe8\xe2\xe5\xf2", EveryByte()};
    for (const std::string& text : texts) {
        WireWriter out(7);
        out.Text(text).MaybeText(text).MaybeText(std::nullopt);
        WireReader in(out.bytes());
        EXPECT_EQ(in.kind(), 7);
        EXPECT_EQ(in.Text(), text);
        EXPECT_EQ(in.MaybeText(), text);
        EXPECT_EQ(in.MaybeText(), std::nullopt);
        EXPECT_NO_THROW(in.End());
    }
}

// A journal crosses whole: its start, its steps with their readings, its origins.
TEST(Wire, journal_comesBackWithEveryStepAndOrigin) {
    Journal journal;
    journal.Begin({"/q/quest.pua", "0.1", 42, {{{Reading::Kind::Clock, "", 1798776685000, 3}}, {}, 1, 0xabcdef01}});
    JournalEntry click;
    click.action = {ActionKind::Key, "", 13, FocusedElement{"field", std::string("a\0b", 3)}, {{1, 2}, {3, -4}}, "Look"};
    click.readings = {{Reading::Kind::Answer, "Alice\n"}, {Reading::Kind::Ran, "", 768}};
    click.digest = 7;
    journal.Add(click);
    // An origin with no value must stay distinct from one with bytes, so one of each is noted.
    journal.NoteOrigin("/q/slot.sav", std::nullopt);
    journal.NoteOrigin("/q/note.txt", EveryByte());
    WireWriter out(1);
    Write(out, journal);
    WireReader in(out.bytes());
    Journal back = ReadJournal(in);
    in.End();
    EXPECT_EQ(back.start().file, "/q/quest.pua");
    EXPECT_EQ(back.start().seed, 42u);
    EXPECT_EQ(back.start().startUp.readings.at(0).repeat, 3);
    // Stops the test here if the step is lost, since back[0] is read next.
    ASSERT_EQ(back.size(), 1u);
    const JournalEntry& step = back[0];
    EXPECT_EQ(step.action.focused->value, std::string("a\0b", 3));
    EXPECT_EQ(step.action.stroke.at(1).y, -4);
    EXPECT_EQ(step.action.label, "Look");
    EXPECT_EQ(step.readings.at(0).text, "Alice\n");
    EXPECT_EQ(step.readings.at(1).value, 768);
    EXPECT_EQ(step.digest, 7u);
    EXPECT_EQ(back.origins(), journal.origins());
}

TEST(Wire, damagedMessage_isAnError) {
    WireWriter text(1);
    // To the page reader this text stands where the folder does: its length says 5, and with the
    // last byte cut off 4 are left.
    text.Text("hello");
    WireWriter page(1);
    Write(page, PageChanges{{{PageOp::Kind::Write, "<p>", 0}}, "/q/", false});
    std::string badKind = page.bytes();
    // The folder "/q/" takes 7 bytes, a length of 4 and 3 characters, so the kind to spoil is at
    // index 13.
    badKind[1 + 7 + 1 + 4] = 99;  // the op's kind: after the message's, the folder, rebuilt, the count
    struct Case { const char* name; std::string bytes; };
    const Case cases[] = {
        {"empty", ""},
        {"text cut short", text.bytes().substr(0, text.bytes().size() - 1)},
        {"length beyond the message", std::string("\1\xff\xff\xff\x7f", 5)},
        {"an op of no known kind", badKind},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(
            {
                WireReader in(c.bytes);
                ReadPageChanges(in);
            },
            WireError)
            << c.name;
    }
}

}  // namespace
}  // namespace korvel::process
