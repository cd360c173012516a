#pragma once
// The game page kept while the intro page is shown over it.
#include <utility>

#include "page/KeptPage.h"

namespace korvel {

class MenuPage {
public:
    // The intro page is shown over a game.
    bool shown() const { return shown_; }
    const std::string& savedPage() const { return savedPage_.html; }
    void Keep(KeptPage gamePage) {
        savedPage_ = std::move(gamePage);
        shown_ = true;
    }
    // The kept page, which is kept no longer.
    KeptPage Take() {
        shown_ = false;
        return std::exchange(savedPage_, KeptPage());
    }
    void Clear() { Take(); }

private:
    KeptPage savedPage_;  // the game page while the intro page is shown over it
    bool shown_ = false;  // a page with nothing written is kept too
};

}  // namespace korvel
