/*
 * Follows the game's journal and passes each change to a Recorder for the current quest's file.
 * When Begun finds an earlier journal worth offering, it holds that as offer_ and leaves recorder_
 * empty, so changes reported meanwhile are dropped. Settled then puts the question, and Rewrite
 * makes up for the gap by recording the game's whole journal from its start.
 */
#include "app/game/Autosave.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>

#include "app/game/Game.h"
#include "app/game/Recorder.h"
#include "base/PathParts.h"
#include "runtime/Player.h"
#include "runtime/Shell.h"

namespace korvel {
namespace {

// 32-bit FNV-1a over the bytes of the name. A change here gives every quest another file name, and
// journals already saved would no longer be found.
std::uint32_t NameHash(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return hash;
}

// The quest's name in ASCII letters and digits, for a person who looks into the folder.
std::string Readable(const std::string& quest) {
    // Reading stops at the first dot and other characters are dropped: "My Quest.v2.txt" becomes
    // "MyQuest". Different quests can end up alike here; the hash in FileFor tells them apart.
    std::string out;
    for (char c : FileNamePart(quest)) {
        if (c == '.') break;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
            out += c;
    }
    return out.empty() ? "quest" : out.substr(0, 40);
}

// Nothing means the file could not be opened; an empty file gives an empty list, which Begun still
// hands to ReadJournalLines.
std::optional<std::vector<std::string>> ReadLinesOf(const SystemPath& file) {
    std::ifstream in(file.str(), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

Autosave::Autosave(Game& game, std::string folder, Shell& ask, bool newGame)
    : game_(game), folder_(std::move(folder)), ask_(ask), newGame_(newGame) {
    ::mkdir(folder_.c_str(), 0700);
}

// Defined here because unique_ptr needs the complete Recorder type to delete it, and the header
// only declares it.
Autosave::~Autosave() = default;

SystemPath Autosave::FileFor(const std::string& quest) const {
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", NameHash(quest));
    return SystemPath::FromSystem(folder_ + Readable(quest) + "-" + hash + ".journal");
}

// A journal with moves in it (ticks are none) is offered once the load that found it has
// settled; until then nothing is written over it. A restart ends the journal it leaves.
void Autosave::Begun(const JournalStart& start, const Action& cause) {
    recorder_.reset();
    offer_.reset();
    file_.reset();
    if (start.file.empty()) return;
    file_ = FileFor(start.file);
    // The exchange comes first, so the first start with a file uses up newGame_ whatever its
    // cause. A restart asks nothing, which also keeps the restart made in Resume from offering a
    // journal again.
    if (!std::exchange(newGame_, false) && cause.kind != ActionKind::Restart) {
        if (std::optional<std::vector<std::string>> lines = ReadLinesOf(*file_)) {
            ReadJournal read = ReadJournalLines(*lines, start.file);
            if (read.problem || read.journal.CanUndo()) {
                offer_ = std::move(read);
                return;
            }
        }
    }
    Record(start);
}

void Autosave::Record(const JournalStart& start) {
    recorder_ = std::make_unique<Recorder>(*file_, ask_, game_.player().texts());
    recorder_->Begun(start, Action{ActionKind::Start, start.file});
}

void Autosave::Added(const JournalEntry& entry) {
    if (recorder_) recorder_->Added(entry);
}

void Autosave::Undone() {
    if (recorder_) recorder_->Undone();
}

void Autosave::Redone() {
    if (recorder_) recorder_->Redone();
}

void Autosave::OriginNoted(const std::string& file, const std::optional<std::string>& bytes) {
    if (recorder_) recorder_->OriginNoted(file, bytes);
}

void Autosave::Settled() {
    if (offer_) Offer();
}

void Autosave::Offer() {
    // Taken out before a dialog opens or the game is called, so a Settled that comes meanwhile
    // finds no offer and does not ask twice.
    ReadJournal read = std::move(*offer_);
    offer_.reset();
    const ProgramTexts& texts = game_.player().texts();
    // A journal with a problem skips this question, and Resume reports it. Answering no records
    // the newly opened game over the old journal.
    if (!read.problem && !ask_.Confirm(texts[ProgramText::ResumeQuestion])) return Rewrite();
    Resume(read);
}

void Autosave::Resume(const ReadJournal& read) {
    const ProgramTexts& texts = game_.player().texts();
    // With a problem in the file the game is not touched and stays on the quest just opened.
    std::optional<std::string> failure = read.problem ? std::optional<std::string>(texts.Format(*read.problem))
                                                      : game_.Resume(read.journal);
    if (!failure) return Rewrite();
    // The move must come before the restart or Rewrite below, since both record to file_ again.
    const std::optional<std::string> kept = KeepAside();
    const std::string question =
        texts.Format({ProgramText::ResumeFailed, {*failure, kept.value_or(file_->ToHost())}});
    if (ask_.Confirm(question)) {
        game_.Menu(MenuAction::Restart);  // a new journal, since this one is aside
        return;
    }
    // Declining the new game goes on from where the replay stopped, with the journal as the game
    // cut it there.
    Rewrite();
}

std::optional<std::string> Autosave::KeepAside() const {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::string aside = file_->str() + ".broken-" + stamp;
    if (std::rename(file_->c_str(), aside.c_str()) != 0) return std::nullopt;
    return SystemPath::FromSystem(aside).ToHost();
}

// Settled comes after the game has committed its step, so the journal already holds what was
// dropped while recorder_ was empty, and later entries follow on without a repeat.
void Autosave::Rewrite() {
    const Journal& journal = game_.journal();
    Record(journal.start());
    for (const auto& [file, bytes] : journal.origins()) recorder_->OriginNoted(file, bytes);
    for (std::size_t i = 0; i < journal.size(); ++i) recorder_->Added(journal[i]);
}

}  // namespace korvel
