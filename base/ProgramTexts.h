#pragma once
// The program's own words: what the player is shown that no quest wrote (the menu's
// entries, the dialogs' filters, questions and error boxes, the intro page's file).
// Each has its Russian text in the quests' code page, which stays until a front end
// gives the words of the player's language at start-up.
#include <array>
#include <exception>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korvel {

enum class ProgramText {
    MenuFile,
    MenuOpen,
    MenuRestart,
    MenuReloadOnChange,
    MenuMenu,
    MenuSaveTranscript,
    MenuExit,
    MenuView,
    MenuFullScreen,
    QuestFiles,
    SavedGames,
    TranscriptFiles,
    RestartQuestion,
    StopPageBoxes,
    SandboxMark,
    ScriptTooLong,
    IntroPage,
    CannotReadFile,
    NotRegularFile,
    LargerThanLimit,
    CannotRead,
    CannotOpen,
    CannotCreateFolder,
    ReadBeyondEnd,
    CannotWrite,
    CannotWriteRecording,
    CannotSaveTranscript,
    SaveQuestMissing,
    MenuRedo,
    MenuUndo,
    JournalLineFaulty,
    ResumeFailed,
    ResumeQuestion,
    ReplayLinkGone,
    ReplayPageDiffers,
    UnexpectedFailure,
    SystemLimitsMissing,
    ScriptNotStopped,
    TrustQuestion,
};
inline constexpr std::size_t kProgramTextCount = std::size_t(ProgramText::TrustQuestion) + 1;

// The id's name, as the translations know it ("MenuFile").
const char* ProgramTextName(ProgramText id);
// The Russian text, in the code page.
const char* ProgramTextSource(ProgramText id);

// A message made of a text whose %1, %2, ... stand for its parts: a part is given
// bytes (a file name, the system's reason) or a text of the catalogue itself.
using MessagePart = std::variant<std::string, ProgramText>;
struct ProgramMessage {
    ProgramText text;
    std::vector<MessagePart> parts;
    bool operator==(const ProgramMessage&) const = default;
};

class ProgramTexts {
public:
    ProgramTexts();  // the Russian texts

    const std::string& operator[](ProgramText id) const { return texts_[std::size_t(id)]; }
    void Set(ProgramText id, std::string text) { texts_[std::size_t(id)] = std::move(text); }

    // The message in these words: each %N is its part N; a mark with no part stays.
    std::string Format(const ProgramMessage& message) const;
    // A failure's message for the error box: a ProgramError's in these words, any other
    // exception's own.
    std::string Describe(const std::exception& failure) const;

private:
    std::array<std::string, kProgramTextCount> texts_;
};

}  // namespace korvel
