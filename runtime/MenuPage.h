#pragma once
// The game page kept while the intro page is shown over it.
#include <cstddef>
#include <utility>

#include "page/KeptPage.h"
#include "page/PageDocument.h"

namespace korvel {

class MenuPage {
public:
    explicit MenuPage(const PageDocument& page) : page_(page) {}

    // The intro page is shown over a game: the page shown is still the one the menu
    // opened. A quest that opens a page of its own meanwhile (its timer, key hook or
    // main.process go on) has taken the menu's place.
    bool shown() const { return shown_ && page_.documentNumber() == menuDocument_; }
    // The menu was shown and a page the quest opened took its place.
    bool overtaken() const { return shown_ && page_.documentNumber() != menuDocument_; }
    const std::string& savedPage() const { return savedPage_.html; }
    // Called with the menu's own page just opened.
    void Keep(KeptPage gamePage) {
        savedPage_ = std::move(gamePage);
        menuDocument_ = page_.documentNumber();
        shown_ = true;
    }
    // The kept page, which is kept no longer.
    KeptPage Take() {
        shown_ = false;
        return std::exchange(savedPage_, KeptPage());
    }
    void Clear() { Take(); }

private:
    const PageDocument& page_;
    KeptPage savedPage_;            // the game page while the intro page is shown over it
    std::size_t menuDocument_ = 0;  // the page document the menu opened
    bool shown_ = false;            // a page with nothing written is kept too
};

}  // namespace korvel
