/*
 * Builds the parts of the running program, joins them up and keeps the order in which they start,
 * run and stop. Chunks run through RunHook, which afterwards ends an overtaken menu and carries
 * out a load put off while code ran; such a load leads through LoadQuestFile back to
 * CreateInterpreter. The sound system comes later than the rest, so a hold asked for earlier is
 * kept in soundsHeld_ and soundHold_ until there is one.
 */
#include "runtime/Player.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "base/FolderNames.h"
#include "base/PathParts.h"
#include "page/PageDocument.h"
#include "page/TextStyle.h"
#include "page/TextWriter.h"
#include "runtime/FileOverlay.h"
#include "runtime/GameFolder.h"
#include "runtime/GameTimer.h"
#include "runtime/MathRandom.h"
#include "runtime/MenuPage.h"
#include "runtime/Outside.h"
#include "runtime/PageOutput.h"
#include "runtime/PageSounds.h"
#include "runtime/Quest.h"
#include "runtime/Random.h"
#include "runtime/ScreenMode.h"
#include "runtime/ScriptHost.h"
#include "runtime/Shell.h"
#include "sound/HeldSoundSystem.h"
#include "page/PageControl.h"
#include "runtime/Api.h"
#include "runtime/ApiRegistration.h"
#include "runtime/CommandLineLook.h"
#include "runtime/QuestHooks.h"
#include "sound/SoundFactory.h"

namespace korvel {

// Members are built in the order the header declares them, which these arguments rely on: folder_
// takes the listings and the overlay, quest_ takes folder_, menu_ takes output_'s page. The lambda
// keeps this, which stays valid because a Player cannot be copied.
Player::Player(Shell& shell, std::string programDir, std::string soundBackend)
    : shell_(shell),
      programDir_(std::move(programDir)),
      folderListings_(std::make_unique<FolderListings>()),
      overlay_(std::make_unique<FileOverlay>()),
      folder_(std::make_unique<GameFolder>(folderListings_.get(), overlay_.get())),
      host_(std::make_unique<ScriptHost>()),
      output_(std::make_unique<PageOutput>([this] { return host_->UsefontIsTrue(); })),
      quest_(std::make_unique<Quest>(*folder_)),
      menu_(std::make_unique<MenuPage>(output_->page())),
      screen_(std::make_unique<ScreenMode>()),
      timer_(std::make_unique<GameTimer>(shell)),
      random_(std::make_unique<Random>()),
      mathRandom_(std::make_unique<MathRandom>()),
      liveOutside_(std::make_unique<LiveOutside>()),
      outside_(liveOutside_.get()),
      soundBackend_(std::move(soundBackend)),
      pageSounds_(std::make_unique<PageSounds>(folderListings_.get())) {}

PageDocument& Player::page() { return output_->page(); }
const PageDocument& Player::page() const { return output_->page(); }
TextStyle& Player::style() { return output_->style(); }
const TextStyle& Player::style() const { return output_->style(); }
TextWriter& Player::writer() { return output_->writer(); }

void Player::CreateSoundSystem() {
    if (sound_) return;
    sound_ = std::make_unique<HeldSoundSystem>(korvel::CreateSoundSystem(soundBackend_));
    if (soundsHeld_) sound_->Hold(soundHold_);
}

SoundSystem* Player::sound() { return sound_.get(); }

void Player::HoldSounds(std::function<std::int64_t()> nowMs) {
    soundsHeld_ = true;
    soundHold_ = std::move(nowMs);
    if (sound_) sound_->Hold(soundHold_);
}

void Player::ReleaseSounds() {
    if (!soundsHeld_) return;
    soundsHeld_ = false;
    soundHold_ = nullptr;
    if (sound_) sound_->Release();
}

// Members are destroyed in reverse order, most of them before host_, so the interpreter is closed
// here while everything its closing may reach still exists.
Player::~Player() { host_->Close(); }

void Player::SetOutside(Outside* outside) { outside_ = outside ? outside : liveOutside_.get(); }

void Player::UpdatePageSounds() {
    if (!sound_) return;
    // The sandbox's rule, as for every file a quest names.
    const PageSounds::Rule sandbox = [this](const std::string& file) { return api::SandboxAllows(*this, file.c_str(), api::SandboxReach::PageFiles); };
    pageSounds_->Update(page(), *sound_, PageFolder(), sandboxed_ ? sandbox : PageSounds::Rule());
}

std::string Player::PageFolder() const {
    return folder_->name().empty() ? IntroFolder(programDir_) : folder_->name();
}

// The interpreter count goes up even when Open fails: LoadQuestFile compares it to learn whether a
// load got this far. interpreterSandboxed_ is set before the API is registered, so registration
// already sees the new value.
void Player::CreateInterpreter() {
    ResetTextStyle(style());
    if (timer_->running()) timer_->Stop();
    host_->Close();
    // math.random draws from the game's own copy of the C library's generator: each
    // interpreter starts it from the game's chance, as rnd's seeds are.
    mathRandom_->Seed(random_->NextSeed());
    interpreterSandboxed_ = sandboxed_;
    ++interpreters_;
    if (host_->Open()) RegisterScriptApi(*host_, *this);
}

void Player::Tick() { RunHook(hooks::kOnTimer.run); }

void Player::ScrollToEnd() {
    // One scroll of the whole distance: the view ends up where 2n + 1 steps of
    // 100 pixels would take it.
    const long long n = static_cast<long long>(page().elementCount());
    // With 10 elements this asks for 2100 pixels; from 10737418 elements on the product would
    // overflow an int, hence the long long and the cap.
    page().scrollBy(static_cast<int>(std::min<long long>(100 * (2 * n + 1), INT_MAX)));
}

std::optional<std::string> Player::RunHook(std::string_view chunk) {
    std::optional<std::string> error;
    // The message is taken first, since the pending load below may close the interpreter it comes
    // from.
    if (host_->RunChunk(chunk) != 0) error = host_->TakeErrorText();
    EndOvertakenMenu();
    FinishPendingLoad();
    return error;
}

void Player::EndOvertakenMenu() {
    if (!menu_->overtaken()) return;
    menu_->Clear();
    ColorCommandLine(*this);
}

void Player::FinishPendingLoad() {
    // A hook run inside another chunk or during a load leaves the request for the outer call to
    // finish.
    if (!loadPending_ || loading_ || host_->runningChunks() > 0) return;
    loadPending_ = false;
    sandboxed_ = pendingSandboxed_;
    // The flag is already down and the name moved out, so a load requested while this one runs can
    // store its own.
    LoadQuestFile(std::exchange(pendingLoad_, std::string()));
}

}  // namespace korvel
