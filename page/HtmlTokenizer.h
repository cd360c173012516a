#pragma once
// An incremental HTML tokenizer over a growing stream. It finds the start and end
// tags (with the attributes of the tags its sink asks for) and follows the text
// states the tree builder selects (raw text, script data, plain text), so that a
// chunk may end anywhere and the next one continues exactly where it stopped.
// Text, comments and doctypes are skipped, not reported, unless the sink reads whole
// tokens: then text and comments are reported too and names are kept whole. Each byte
// is read once.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

struct HtmlAttribute {
    std::string name;      // lower case
    std::string rawValue;  // as written: entities and line ends not decoded
};

struct HtmlTag {
    bool endTag = false;
    bool selfClosing = false;
    std::string name;         // lower case; names longer than kMaxNameLength are cut
    bool nameCut = false;     // such a name matches no known tag
    std::size_t offset = 0;   // of the '<'
    std::size_t endOffset = 0;  // one past the '>'
    std::vector<HtmlAttribute> attributes;  // first of each name; only when asked for

    const HtmlAttribute* attribute(std::string_view attrName) const;
};

class HtmlTokenizer {
public:
    static constexpr std::size_t kMaxNameLength = 16;
    // What follows a start tag, as the tree builder decides.
    enum class TextMode { Data, RawText, ScriptData, PlainText };

    class Sink {
    public:
        virtual ~Sink() = default;
        // Asked when a start tag's name is complete: keep its attributes?
        virtual bool wantsAttributes(std::string_view tagName) = 0;
        // A complete tag. May call switchTo() and setForeignContent().
        virtual void onTag(const HtmlTag& tag) = 0;
        // Only with whole tokens: the stream's bytes [begin, end) as the tokenizer read
        // them, text before the next tag, comment or the end, or a comment's data.
        virtual void onText(std::size_t /*begin*/, std::size_t /*end*/) {}
        virtual void onComment(std::size_t /*begin*/, std::size_t /*end*/) {}
    };

    enum class State;  // defined with the state machine

    explicit HtmlTokenizer(Sink& sink, bool wholeTokens = false);
    // Reads stream[position() ...]; earlier bytes must be unchanged.
    void feed(std::string_view stream);
    // With whole tokens: the stream ends here; reports what it left open.
    void finish(std::string_view stream);
    // A new, empty stream.
    void reset();
    // After a start tag: its contents are text until the matching end tag.
    void switchTo(TextMode mode, std::string_view endTagName);
    // Inside svg or math a "<![CDATA[" section is text.
    void setForeignContent(bool foreign) { foreign_ = foreign; }
    std::size_t position() const { return pos_; }

private:
    void step(std::string_view s);
    void stepTag(std::string_view s, char c);
    void stepMarkup(std::string_view s, char c);
    void stepRawText(std::string_view s, char c);
    void stepScript(std::string_view s, char c);
    void beginTag(bool endTag);
    void finishTagName();
    void beginAttribute();
    void finishAttributeName();
    void emitTag();
    // With whole tokens: a tag, comment or doctype took [tokenStart_, pos_).
    void endMarkup();
    void endComment(std::size_t dataEnd);
    bool endTagNameMatches() const;
    bool appendName(std::string& name, char c) const;

    Sink& sink_;
    bool whole_;
    std::size_t pos_ = 0;
    std::size_t tokenStart_ = 0;  // the '<' of the markup being read
    std::size_t textFrom_ = 0;    // where the text not yet reported starts
    std::size_t commentFrom_ = 0;
    State state_;
    State textState_;  // where raw text goes back to when "</x" is not its end tag
    std::string endTagName_;  // the raw text's end tag name
    bool foreign_ = false;
    HtmlTag tag_;
    bool keepAttributes_ = false;
    bool keepValue_ = false;
    std::string attrName_;
    std::string temp_;  // candidate end tag name inside raw text and script data
    bool tempCut_ = false;
    std::size_t markStart_ = 0;  // where a "<!" lookahead started
};

}  // namespace korvel
