/*
 * Works out which folders a game needs, confines the process to them and tells the player when the
 * limits are not all in force. The constructor's order matters: TMPDIR is set first, then
 * beforeLimits runs, then the limits are applied.
 */
#include "app/cli/QuestConfinement.h"

#include <stdlib.h>

#include <cstdio>

#include "app/cli/Terminal.h"
#include "base/FileName.h"
#include "base/PathNames.h"
#include "base/PathParts.h"
#include "runtime/SaveFile.h"

namespace korvel::cli {

confine::Confinement GameLimits(const std::string& file, const std::string& programDir,
                                const SystemPath& temporaryFolder) {
    const std::string here = CurrentDir();
    std::string absolute = AbsoluteName(file, here);
    if (absolute.empty()) absolute = file;
    const std::string fileFolder = FolderPart(absolute).empty() ? here : FolderPart(absolute);
    // A save plays on in its quest's folder, which is the game's from then on.
    const SavedQuest saved = FindSavedQuest(absolute);
    // A relative saved path is taken from the save's own folder. For a save in /s that names
    // /q/a.pua, /s is listed as readable and /q as writable; with no saved path, fileFolder serves
    // as both.
    const std::string gameFolder = saved.path.empty() ? fileFolder : FolderPart(AbsoluteName(saved.path, fileFolder));
    confine::Confinement confinement;
    confinement.readable = {SystemPath::FromHost(fileFolder), SystemPath::FromHost(programDir)};
    confinement.writable = {SystemPath::FromHost(gameFolder.empty() ? fileFolder : gameFolder)};
    if (!temporaryFolder.empty()) confinement.writable.push_back(temporaryFolder);
    return confinement;
}

std::optional<ProgramMessage> LimitsMissing(const confine::Confined& confined) {
    if (confined.full()) return std::nullopt;
    std::string why = confined.landlockWhy;
    // The comma goes in only when both reasons are there, so a single one stands alone.
    if (!confined.syscallFilterWhy.empty()) why += (why.empty() ? "" : ", ") + confined.syscallFilterWhy;
    return ProgramMessage{ProgramText::SystemLimitsMissing, {why}};
}

ConfinedGame::ConfinedGame(const std::string& file, const std::string& programDir, const ProgramTexts& texts,
                           const std::function<void()>& beforeLimits) {
    // Read where it is used, so it is set while this is the one thread.
    if (!temporary_.empty()) ::setenv("TMPDIR", temporary_.path().c_str(), 1);
    // Must hold a callable, as calling an empty std::function throws.
    beforeLimits();
    const confine::Confined confined = confine::ConfineProcess(GameLimits(file, programDir, temporary_.path()));
    if (std::optional<ProgramMessage> missing = LimitsMissing(confined))
        std::fprintf(stderr, "korvel-cli: %s\n", ToTerminal(texts.Format(*missing)).c_str());
}

}  // namespace korvel::cli
