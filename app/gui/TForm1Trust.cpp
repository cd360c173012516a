// The sandbox and trust in the window: a file the player chose here (the open dialog,
// the command line) is trusted; one handed over from elsewhere (the desktop, a drop)
// from a folder not played from before plays in the sandbox unless the player trusts
// it in a Yes/No box (app/core/FileTrust). The title's mark says which the game that
// runs has.
#include <QApplication>
#include <QMessageBox>

#include "app/gui/TForm1.h"
#include "app/gui/WindowSurface.h"
#include "page/view/ViewText.h"
#include "runtime/Player.h"
#include "runtime/ScriptHost.h"

namespace korvel {

void TForm1::SetSandboxed(bool on) {
    player_->setSandboxed(on);
    ShowSandboxMark();
}

void TForm1::SetTrustOption(TrustOption option) {
    trust_->setOption(option);
    SetSandboxed(option == TrustOption::Sandbox);
}

// No is the default: a stray Enter keeps the sandbox.
bool TForm1::SandboxFor(const std::string& file, FileSource source) {
    return trust_->Sandboxed(file, source, [&] {
        const std::string question = player_->texts().Format({ProgramText::TrustQuestion, {file}});
        return QMessageBox::question(this, QApplication::applicationName(), ToQt(question),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    });
}

void TForm1::OpenHanded(const std::string& file) {
    SetSandboxed(SandboxFor(file, FileSource::Handed));
    Play([&] { game_->Open(file); });
}

// The running interpreter's sandbox; before the first, the one it will have. A load
// that fails leaves the game as it was, and the mark with it.
void TForm1::ShowSandboxMark() {
    const bool on = player_->host().exists() ? player_->interpreterSandboxed() : player_->sandboxed();
    if (markShown_ == on) return;
    markShown_ = on;
    surface_->SetSandboxMark(on ? player_->texts()[ProgramText::SandboxMark] : std::string());
}

}  // namespace korvel
