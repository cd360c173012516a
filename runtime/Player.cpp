#include "runtime/Player.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <utility>

#include "runtime/ApiRegistration.h"
#include "page/FileNames.h"

namespace korvel {

Player::Player(Shell& shell_, std::string programDir_)
    : shell(shell_),
      programDir(std::move(programDir_)),
      programDirOnDisk(ToFileSystem(programDir)),
      writer(page, style) {
    writer.setStyleGate([this] {
        return styleGateAnswer >= 0 ? styleGateAnswer == 1 : host.UsefontIsTrue();
    });
}

Player::~Player() { host.Close(); }

Player& Player::From(lua_State* L) {
    Player* player = RegisteredPlayer(L);
    assert(player);
    return *player;
}

void Player::CreateInterpreter() { host.Create(*this); }

void Player::Tick() { RunHook("proc(ontimer)"); }

void Player::ScrollToEnd() {
    // One scroll of the whole distance: the view ends up where 2n + 1 steps of
    // 100 pixels would take it.
    const long long n = static_cast<long long>(page.elementCount());
    page.scrollBy(static_cast<int>(std::min<long long>(100 * (2 * n + 1), INT_MAX)));
}

void Player::RunHook(const char* chunk) {
    if (host.RunChunk(chunk) != 0) host.TakeErrorText();
    FinishPendingLoad();
}

void Player::FinishPendingLoad() {
    if (!loadPending || loading || host.runningChunks() > 0) return;
    loadPending = false;
    LoadQuestFile(std::exchange(pendingLoad, std::string()));
}

}  // namespace korvel
