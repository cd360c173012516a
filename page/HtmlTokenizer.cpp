/*
 * Walks the stream with one state machine whose only cursor is pos_, an absolute offset, so the
 * caller passes the stream from its beginning at each call. feed() skips plain text itself and
 * gives other states to step(), which handles the openings of markup and passes the rest to the
 * tag, markup, raw text or script stepper. What is half read stays in members such as tag_, temp_
 * and attrName_, so a chunk may break anywhere. emitTag() delivers a tag, and the sink may answer
 * with switchTo() to choose how the following bytes are read. In whole-token mode textFrom_ trails
 * behind, and the text up to a token is reported just before it; finish() then reports the
 * remainder.
 */
#include "page/HtmlTokenizer.h"

#include <algorithm>

#include "base/Ascii.h"
#include "page/ByteSearch.h"

namespace korvel {

// The order matters: step() picks a stepper by ranges of these values, and finish() tests TagName
// to SelfClosingStartTag and CommentStart to CommentEndBang as ranges. A new state must go inside
// its group.
enum class HtmlTokenizer::State {
    Data, TagOpen, EndTagOpen, TagName, BeforeAttrName, AttrName, AfterAttrName,
    BeforeAttrValue, AttrValueDouble, AttrValueSingle, AttrValueUnquoted,
    AfterAttrValueQuoted, SelfClosingStartTag,
    MarkupDeclarationOpen, BogusComment, Doctype, CommentStart, CommentStartDash,
    Comment, CommentEndDash, CommentEnd, CommentEndBang, CData, CDataBracket, CDataEnd,
    RawText, RawLessThan, RawEndTagOpen, RawEndTagName, PlainText,
    Script, ScriptLessThan, ScriptEndTagOpen, ScriptEndTagName, ScriptEscapeStart,
    ScriptEscapeStartDash, ScriptEscaped, ScriptEscapedDash, ScriptEscapedDashDash,
    ScriptEscapedLessThan, ScriptEscapedEndTagOpen, ScriptEscapedEndTagName,
    ScriptDoubleEscapeStart, ScriptDoubleEscaped, ScriptDoubleEscapedDash,
    ScriptDoubleEscapedDashDash, ScriptDoubleEscapedLessThan, ScriptDoubleEscapeEnd,
};

namespace {

using S = HtmlTokenizer::State;


// Skips to the next occurrence of `c` (or the end); returns true when found.
bool SkipTo(std::string_view s, std::size_t& pos, char c) {
    // On a miss pos lands on the end while the caller keeps its state, so the next chunk resumes
    // the same search.
    std::size_t hit = FindByte(s, c, pos);
    pos = hit == std::string_view::npos ? s.size() : hit;
    return hit != std::string_view::npos;
}

}  // namespace

// Compares exactly, so attrName must be lower case, as the stored names are. The pointer goes into
// the attributes vector and dies when the vector changes, which for the tokenizer's own tag is the
// next beginTag().
const HtmlAttribute* HtmlTag::attribute(std::string_view attrName) const {
    for (const auto& a : attributes)
        if (a.name == attrName) return &a;
    return nullptr;
}

HtmlTokenizer::HtmlTokenizer(Sink& sink, bool wholeTokens)
    : sink_(sink), whole_(wholeTokens), state_(S::Data), textState_(S::Data) {}

// Tag, name and comment buffers can keep old contents because each is cleared or set on entry to
// the states that read it.
void HtmlTokenizer::reset() {
    pos_ = tokenStart_ = textFrom_ = 0;
    state_ = textState_ = S::Data;
    foreign_ = false;
}

// Takes effect at pos_, which during onTag() is just past the '>'. endTagName must be lower case,
// since it is compared with letters that appendName() has lowered.
void HtmlTokenizer::switchTo(TextMode mode, std::string_view endTagName) {
    endTagName_ = endTagName;
    switch (mode) {
    case TextMode::Data: state_ = S::Data; break;
    case TextMode::RawText: state_ = S::RawText; break;
    case TextMode::ScriptData: state_ = S::Script; break;
    case TextMode::PlainText: state_ = S::PlainText; break;
    }
    textState_ = state_;
}

void HtmlTokenizer::feed(std::string_view s) {
    while (pos_ < s.size()) {
        if (state_ != S::Data) {
            step(s);
            continue;
        }
        // Text, the bulk of most pages, is skipped here without a state step.
        std::size_t lt = FindByte(s, '<', pos_);
        if (lt == std::string_view::npos) {
            pos_ = s.size();
            return;
        }
        // tokenStart_ stays on the '<' for the text report, while markStart_ may move on past
        // "<!".
        markStart_ = tokenStart_ = lt;
        pos_ = lt + 1;
        state_ = S::TagOpen;
    }
}

// Without whole tokens this is only a last feed(). Otherwise the state in which the stream stopped
// decides what the open bytes become: an unfinished "</scr" inside raw text, or a lone '<', still
// counts as text.
void HtmlTokenizer::finish(std::string_view s) {
    feed(s);
    if (!whole_) return;
    std::size_t textEnd = s.size();
    // For "ab<i cl" the text reported is [0, 2) and no tag follows.
    if (state_ >= S::TagName && state_ <= S::SelfClosingStartTag) textEnd = tag_.offset;  // a cut tag is lost
    // "<!doc" stopped while a keyword was still possible; with no more bytes to come it is a
    // comment with the data "doc".
    if (state_ == S::MarkupDeclarationOpen) commentFrom_ = markStart_, state_ = S::BogusComment;
    if (state_ == S::BogusComment || (state_ >= S::CommentStart && state_ <= S::CommentEndBang)) {
        // The dashes (and "!") that might have begun the comment's end are not its data.
        const std::size_t held = state_ == S::CommentEndDash ? 1 : state_ == S::CommentEnd ? 2
                                 : state_ == S::CommentEndBang ? 3 : 0;
        if (tokenStart_ > textFrom_) sink_.onText(textFrom_, tokenStart_);
        const std::size_t from = std::min(commentFrom_, s.size());
        // After "<!---" the single dash belongs to the opening, so the comment is empty.
        sink_.onComment(from, std::max(from, state_ == S::CommentStartDash ? from : s.size() - held));
        textFrom_ = s.size();
        return;
    }
    // A cut doctype is dropped, and the text before it ends at its '<'.
    if (state_ == S::Doctype) textEnd = tokenStart_;
    if (textEnd > textFrom_) sink_.onText(textFrom_, textEnd);
    textFrom_ = s.size();
}

// Call it with pos_ already past the '>'. Moving textFrom_ there keeps the markup's own bytes out
// of the next text report.
void HtmlTokenizer::endMarkup() {
    if (!whole_) return;
    if (tokenStart_ > textFrom_) sink_.onText(textFrom_, tokenStart_);
    textFrom_ = pos_;
}

// pos_ must be past the '>' and dataEnd before the closing characters. Text goes out first so that
// the sink sees document order, and the max keeps the range from turning negative.
void HtmlTokenizer::endComment(std::size_t dataEnd) {
    state_ = S::Data;
    if (!whole_) return;
    if (tokenStart_ > textFrom_) sink_.onText(textFrom_, tokenStart_);
    sink_.onComment(commentFrom_, std::max(dataEnd, commentFrom_));
    textFrom_ = pos_;
}

// False means the name is full and was left as it was; each caller records the cut in its own way.
// With whole tokens there is no limit.
bool HtmlTokenizer::appendName(std::string& name, char c) const {
    if (!whole_ && name.size() >= kMaxNameLength) return false;
    name += AsciiLower(c);
    return true;
}

// The caller still has to set the offset, and for a raw text end tag the name as well, after this
// has cleared it. Attributes are refused until finishTagName() has asked the sink.
void HtmlTokenizer::beginTag(bool endTag) {
    tag_.endTag = endTag;
    tag_.selfClosing = false;
    tag_.name.clear();
    tag_.nameCut = false;
    tag_.attributes.clear();
    keepAttributes_ = false;
}

// End tags and cut names don't reach the sink's question; their attributes are scanned but not
// stored.
void HtmlTokenizer::finishTagName() {
    keepAttributes_ = !tag_.endTag && !tag_.nameCut && sink_.wantsAttributes(tag_.name);
}

void HtmlTokenizer::beginAttribute() {
    attrName_.clear();
    keepValue_ = false;
}

// keepValue_ is true only when an entry was just pushed, which is what lets the value states
// append to attributes.back().
void HtmlTokenizer::finishAttributeName() {
    // The first attribute of a name wins; later ones are dropped, as the parser does.
    keepValue_ = keepAttributes_ && tag_.attribute(attrName_) == nullptr;
    // The value starts empty and stays so for a bare name, as in "<a href>".
    if (keepValue_) tag_.attributes.push_back({attrName_, {}});
}

// Expects pos_ one past the '>'. The state goes back to Data before onTag(), because a switchTo()
// made inside that call would otherwise be overwritten.
void HtmlTokenizer::emitTag() {
    tag_.endOffset = pos_;
    state_ = textState_ = S::Data;
    if (whole_) {
        // An end tag found in raw text or script set only markStart_, so the token's start is
        // taken from the tag.
        tokenStart_ = tag_.offset;
        if (tokenStart_ > textFrom_) sink_.onText(textFrom_, tokenStart_);
        textFrom_ = pos_;
    }
    sink_.onTag(tag_);
}

// In the bounded mode temp_ may hold just the first 16 letters of a longer name, which could equal
// a 16-letter end tag name; the flag rules that out.
bool HtmlTokenizer::endTagNameMatches() const { return !tempCut_ && temp_ == endTagName_; }

// Makes one transition and needs pos_ < s.size(), which feed() checks. Where a case changes state
// without advancing pos_, the new state reads the same byte again.
void HtmlTokenizer::step(std::string_view s) {
    char c = s[pos_];
    switch (state_) {
    case S::Data:
        if (SkipTo(s, pos_, '<')) {
            markStart_ = tokenStart_ = pos_++;
            state_ = S::TagOpen;
        }
        return;
    case S::PlainText:
        pos_ = s.size();
        return;
    case S::TagOpen:
        if (c == '!') { ++pos_; markStart_ = pos_; state_ = S::MarkupDeclarationOpen; return; }
        if (c == '/') { ++pos_; state_ = S::EndTagOpen; return; }
        if (IsAsciiLetter(c)) { beginTag(false); tag_.offset = markStart_; state_ = S::TagName; return; }
        // The '?' is part of the data: "<?x>" gives the comment "?x".
        if (c == '?') { commentFrom_ = pos_; state_ = S::BogusComment; return; }
        // The '<' was plain text. The byte after it is read afresh, so in "<<b>" the second '<'
        // still opens a tag.
        state_ = S::Data;
        return;
    case S::EndTagOpen:
        if (IsAsciiLetter(c)) { beginTag(true); tag_.offset = markStart_; state_ = S::TagName; return; }
        // "</>" yields no token; the text before it is reported and its three bytes are dropped.
        if (c == '>') { ++pos_; state_ = S::Data; endMarkup(); return; }
        commentFrom_ = pos_;
        state_ = S::BogusComment;
        return;
    default:
        break;
    }
    if (state_ >= S::MarkupDeclarationOpen && state_ <= S::CDataEnd) return stepMarkup(s, c);
    if (state_ >= S::RawText && state_ <= S::RawEndTagName) return stepRawText(s, c);
    if (state_ >= S::Script) return stepScript(s, c);
    stepTag(s, c);
}

// Cases that end a tag step past the '>' before emitTag(), which takes pos_ as the tag's end
// offset.
void HtmlTokenizer::stepTag(std::string_view s, char c) {
    switch (state_) {
    case S::TagName:
        // A name's letters in one go: the step is taken once a name, not once a letter.
        for (;;) {
            ++pos_;
            if (IsAsciiSpace(c)) { finishTagName(); state_ = S::BeforeAttrName; return; }
            if (c == '/') { finishTagName(); state_ = S::SelfClosingStartTag; return; }
            if (c == '>') { finishTagName(); emitTag(); return; }
            if (!appendName(tag_.name, c)) tag_.nameCut = true;
            // The chunk ended inside the name; the letters so far wait in tag_.name and the state
            // is unchanged.
            if (pos_ >= s.size()) return;
            c = s[pos_];
        }
    case S::BeforeAttrName:
        if (IsAsciiSpace(c)) { ++pos_; return; }
        if (c == '/' || c == '>') { state_ = S::AfterAttrName; return; }
        beginAttribute();
        // A leading '=' belongs to the name, so "<a =b>" has an attribute "=b". Left to AttrName,
        // it would end an empty name.
        if (c == '=') { ++pos_; appendName(attrName_, c); }
        state_ = S::AttrName;
        return;
    case S::AttrName:
        for (;;) {
            if (IsAsciiSpace(c) || c == '/' || c == '>') { finishAttributeName(); state_ = S::AfterAttrName; return; }
            ++pos_;
            if (c == '=') { finishAttributeName(); state_ = S::BeforeAttrValue; return; }
            // A name of 17 characters is stored as its first 16 plus the marker, so it can't pass
            // for the 16-character name. back() has something to read because a refusal implies a
            // full name.
            if (!appendName(attrName_, c) && attrName_.back() != '\x01')
                attrName_ += '\x01';  // an over-long name matches nothing
            if (pos_ >= s.size()) return;
            c = s[pos_];
        }
    case S::AfterAttrName:
        if (IsAsciiSpace(c)) { ++pos_; return; }
        if (c == '/') { ++pos_; state_ = S::SelfClosingStartTag; return; }
        // In "a = b" the value belongs to the name finished before the space; keepValue_ still
        // describes that attribute.
        if (c == '=') { ++pos_; state_ = S::BeforeAttrValue; return; }
        if (c == '>') { ++pos_; emitTag(); return; }
        beginAttribute();
        state_ = S::AttrName;
        return;
    case S::BeforeAttrValue:
        if (IsAsciiSpace(c)) { ++pos_; return; }
        if (c == '"') { ++pos_; state_ = S::AttrValueDouble; return; }
        if (c == '\'') { ++pos_; state_ = S::AttrValueSingle; return; }
        if (c == '>') { ++pos_; emitTag(); return; }
        state_ = S::AttrValueUnquoted;
        return;
    // A value split between chunks is appended piece by piece; the closing quote is stepped over
    // and not stored.
    case S::AttrValueDouble:
    case S::AttrValueSingle: {
        std::size_t start = pos_;
        bool closed = SkipTo(s, pos_, state_ == S::AttrValueDouble ? '"' : '\'');
        if (keepValue_) tag_.attributes.back().rawValue.append(s.substr(start, pos_ - start));
        if (closed) { ++pos_; state_ = S::AfterAttrValueQuoted; }
        return;
    }
    // A '/' is data here: "<a href=x/>" has the value "x/" and is not self-closing.
    case S::AttrValueUnquoted:
        if (IsAsciiSpace(c)) { ++pos_; state_ = S::BeforeAttrName; return; }
        ++pos_;
        if (c == '>') { emitTag(); return; }
        if (keepValue_) tag_.attributes.back().rawValue += c;
        return;
    case S::AfterAttrValueQuoted:
        if (IsAsciiSpace(c)) { ++pos_; state_ = S::BeforeAttrName; return; }
        if (c == '/') { ++pos_; state_ = S::SelfClosingStartTag; return; }
        if (c == '>') { ++pos_; emitTag(); return; }
        state_ = S::BeforeAttrName;
        return;
    // Only a '/' directly before '>' counts; "<br/ >" falls back to BeforeAttrName and ends as an
    // ordinary tag.
    case S::SelfClosingStartTag:
        if (c == '>') { ++pos_; tag_.selfClosing = true; emitTag(); return; }
        state_ = S::BeforeAttrName;
        return;
    default:
        return;
    }
}

void HtmlTokenizer::stepMarkup(std::string_view s, char c) {
    switch (state_) {
    case S::MarkupDeclarationOpen: {
        // Looks ahead from markStart_ (just after "<!"); waits for more bytes when
        // the stream ends while a keyword is still possible.
        std::string_view rest = s.substr(markStart_);
        // Gives 1 for the whole word, 0 when the bytes so far are a beginning of it, and -1 for a
        // mismatch. With ignoreCase the word must be given in lower case.
        auto startsWith = [&](std::string_view word, bool ignoreCase) {
            for (std::size_t i = 0; i < word.size() && i < rest.size(); ++i)
                if ((ignoreCase ? AsciiLower(rest[i]) : rest[i]) != word[i]) return -1;
            return rest.size() >= word.size() ? 1 : 0;
        };
        int comment = startsWith("--", false), doctype = startsWith("doctype", true);
        int cdata = foreign_ ? startsWith("[CDATA[", false) : -1;
        if (comment == 1) { pos_ = commentFrom_ = markStart_ + 2; state_ = S::CommentStart; return; }
        // "doctype" and "[CDATA[" are both seven bytes long.
        if (doctype == 1) { pos_ = markStart_ + 7; state_ = S::Doctype; return; }
        if (cdata == 1) { pos_ = markStart_ + 7; state_ = S::CData; return; }
        // Moving pos_ to the end only stops feed(); the next chunk compares again from markStart_.
        // So "<!do" followed by "g>" takes pos_ back to 2 and becomes the comment "dog".
        if (comment == 0 || doctype == 0 || cdata == 0) { pos_ = s.size(); return; }
        pos_ = commentFrom_ = markStart_;
        state_ = S::BogusComment;
        return;
    }
    case S::BogusComment:
        if (SkipTo(s, pos_, '>')) { ++pos_; endComment(pos_ - 1); }
        return;
    case S::Doctype:
        if (SkipTo(s, pos_, '>')) { ++pos_; state_ = S::Data; endMarkup(); }
        return;
    // "<!-->" and "<!--->" are complete, empty comments. Their end is given as commentFrom_, since
    // counting three bytes back from the '>' of "<!-->" would give 2, ahead of the data at 4.
    case S::CommentStart:
        if (c == '-') { ++pos_; state_ = S::CommentStartDash; }
        else if (c == '>') { ++pos_; endComment(commentFrom_); }
        else state_ = S::Comment;
        return;
    case S::CommentStartDash:
        if (c == '-') { ++pos_; state_ = S::CommentEnd; }
        else if (c == '>') { ++pos_; endComment(commentFrom_); }
        else state_ = S::Comment;
        return;
    case S::Comment:
        if (SkipTo(s, pos_, '-')) { ++pos_; state_ = S::CommentEndDash; }
        return;
    case S::CommentEndDash:
        if (c == '-') { ++pos_; state_ = S::CommentEnd; }
        else state_ = S::Comment;
        return;
    // A further '-' keeps the state, so the last two dashes are the closing ones: in "<!--a--->"
    // pos_ is 9 and the data [4, 6) is "a-".
    case S::CommentEnd:
        if (c == '>') { ++pos_; endComment(pos_ - 3); }
        else if (c == '!') { ++pos_; state_ = S::CommentEndBang; }
        else if (c == '-') ++pos_;
        else state_ = S::Comment;
        return;
    // The four bytes of "--!>" close a comment too; after any other byte they are data.
    case S::CommentEndBang:
        if (c == '-') { ++pos_; state_ = S::CommentEndDash; }
        else if (c == '>') { ++pos_; endComment(pos_ - 4); }
        else state_ = S::Comment;
        return;
    // A '<' in here opens nothing. textFrom_ is not moved, so a whole-token sink gets the
    // section's brackets within its text range.
    case S::CData:
        if (SkipTo(s, pos_, ']')) { ++pos_; state_ = S::CDataBracket; }
        return;
    case S::CDataBracket:
        if (c == ']') { ++pos_; state_ = S::CDataEnd; }
        else state_ = S::CData;
        return;
    case S::CDataEnd:
        if (c == ']') ++pos_;
        else if (c == '>') { ++pos_; state_ = S::Data; }
        else state_ = S::CData;
        return;
    default:
        return;
    }
}

void HtmlTokenizer::stepRawText(std::string_view s, char c) {
    switch (state_) {
    case S::RawText:
        // tokenStart_ and textFrom_ are left alone, so a candidate that fails remains part of the
        // text.
        if (SkipTo(s, pos_, '<')) { markStart_ = pos_++; state_ = S::RawLessThan; }
        return;
    case S::RawLessThan:
        if (c == '/') { ++pos_; temp_.clear(); tempCut_ = false; state_ = S::RawEndTagOpen; }
        else state_ = textState_;
        return;
    case S::RawEndTagOpen:
        state_ = IsAsciiLetter(c) ? S::RawEndTagName : textState_;
        return;
    case S::RawEndTagName:
        if (IsAsciiLetter(c)) {
            ++pos_;
            if (!appendName(temp_, c)) tempCut_ = true;
            return;
        }
        // The name must match in full and be followed by a delimiter. On failure the byte is not
        // consumed, so in "</ti</title>" the second '<' starts a new candidate.
        if ((IsAsciiSpace(c) || c == '/' || c == '>') && endTagNameMatches()) {
            beginTag(true);
            tag_.offset = markStart_;
            tag_.name = temp_;
            state_ = S::TagName;  // reads the space, "/" or ">" as a tag would
            return;
        }
        state_ = textState_;
        return;
    default:
        return;
    }
}

// Scripts have three levels: plain, escaped after "<!--", and double escaped after a "<script"
// inside that. An end tag is recognised in the first two; "-->" leads back to plain from both
// escaped levels.
void HtmlTokenizer::stepScript(std::string_view s, char c) {
    auto isEnd = [](char ch) { return IsAsciiSpace(ch) || ch == '/' || ch == '>'; };
    switch (state_) {
    case S::Script:
        if (SkipTo(s, pos_, '<')) { markStart_ = pos_++; state_ = S::ScriptLessThan; }
        return;
    case S::ScriptLessThan:
        if (c == '/') { ++pos_; temp_.clear(); tempCut_ = false; state_ = S::ScriptEndTagOpen; }
        else if (c == '!') { ++pos_; state_ = S::ScriptEscapeStart; }
        else state_ = S::Script;
        return;
    case S::ScriptEndTagOpen:
    case S::ScriptEscapedEndTagOpen:
        if (IsAsciiLetter(c)) state_ = state_ == S::ScriptEndTagOpen ? S::ScriptEndTagName : S::ScriptEscapedEndTagName;
        else state_ = state_ == S::ScriptEndTagOpen ? S::Script : S::ScriptEscaped;
        return;
    case S::ScriptEndTagName:
    case S::ScriptEscapedEndTagName: {
        const S back = state_ == S::ScriptEndTagName ? S::Script : S::ScriptEscaped;
        if (IsAsciiLetter(c)) {
            ++pos_;
            if (!appendName(temp_, c)) tempCut_ = true;
        } else if (isEnd(c) && endTagNameMatches()) {
            beginTag(true);
            tag_.offset = markStart_;
            tag_.name = temp_;
            state_ = S::TagName;
        } else {
            state_ = back;
        }
        return;
    }
    // The two dashes of "<!--" already count toward a closing "-->", so "<!-->" returns straight
    // to Script.
    case S::ScriptEscapeStart:
    case S::ScriptEscapeStartDash:
        if (c != '-') { state_ = S::Script; return; }
        ++pos_;
        state_ = state_ == S::ScriptEscapeStart ? S::ScriptEscapeStartDash : S::ScriptEscapedDashDash;
        return;
    case S::ScriptEscaped:
    case S::ScriptEscapedDash:
    case S::ScriptEscapedDashDash:
        if (state_ == S::ScriptEscaped) {
            // Runs over ordinary bytes in one step; the two dash states must look at the very next
            // byte instead.
            std::size_t at = pos_;
            while (at < s.size() && s[at] != '-' && s[at] != '<') ++at;
            pos_ = at;
            if (at == s.size()) return;
            c = s[at];
        }
        ++pos_;
        if (c == '-') state_ = state_ == S::ScriptEscaped ? S::ScriptEscapedDash : S::ScriptEscapedDashDash;
        else if (c == '<') { markStart_ = pos_ - 1; state_ = S::ScriptEscapedLessThan; }
        else if (c == '>' && state_ == S::ScriptEscapedDashDash) state_ = S::Script;
        else state_ = S::ScriptEscaped;
        return;
    // temp_ is cleared for both ways on: an end tag name after '/', or a possible "script"
    // beginning with this letter.
    case S::ScriptEscapedLessThan:
        temp_.clear();
        tempCut_ = false;
        if (c == '/') { ++pos_; state_ = S::ScriptEscapedEndTagOpen; }
        else if (IsAsciiLetter(c)) state_ = S::ScriptDoubleEscapeStart;
        else state_ = S::ScriptEscaped;
        return;
    case S::ScriptDoubleEscapeStart:
    case S::ScriptDoubleEscapeEnd: {
        const bool starting = state_ == S::ScriptDoubleEscapeStart;
        if (IsAsciiLetter(c)) {
            ++pos_;
            if (!appendName(temp_, c)) tempCut_ = true;
            return;
        }
        // The word is fixed here and does not depend on endTagName_. In
        // "<!--<script></script></script>" the first end tag only returns to the escaped level,
        // and the second ends the element.
        const bool script = isEnd(c) && !tempCut_ && temp_ == "script";
        if (isEnd(c)) ++pos_;
        if (starting) state_ = script ? S::ScriptDoubleEscaped : S::ScriptEscaped;
        else state_ = script ? S::ScriptEscaped : S::ScriptDoubleEscaped;
        return;
    }
    // markStart_ is not updated, since no tag can start at this level.
    case S::ScriptDoubleEscaped:
    case S::ScriptDoubleEscapedDash:
    case S::ScriptDoubleEscapedDashDash:
        ++pos_;
        if (c == '-') state_ = state_ == S::ScriptDoubleEscaped ? S::ScriptDoubleEscapedDash : S::ScriptDoubleEscapedDashDash;
        else if (c == '<') state_ = S::ScriptDoubleEscapedLessThan;
        else if (c == '>' && state_ == S::ScriptDoubleEscapedDashDash) state_ = S::Script;
        else state_ = S::ScriptDoubleEscaped;
        return;
    case S::ScriptDoubleEscapedLessThan:
        if (c == '/') { ++pos_; temp_.clear(); tempCut_ = false; state_ = S::ScriptDoubleEscapeEnd; }
        else state_ = S::ScriptDoubleEscaped;
        return;
    default:
        return;
    }
}

}  // namespace korvel
