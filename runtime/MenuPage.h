#pragma once
// The game page kept while the intro page is shown over it from the menu.
#include <string>
#include <utility>

namespace korvel {

class MenuPage {
public:
    // The intro page is shown over a game.
    bool shown() const { return !savedPage_.empty(); }
    const std::string& savedPage() const { return savedPage_; }
    void Keep(std::string gamePage) { savedPage_ = std::move(gamePage); }
    // The kept page, which is kept no longer.
    std::string Take() { return std::exchange(savedPage_, std::string()); }
    void Clear() { savedPage_.clear(); }

private:
    std::string savedPage_;  // game page HTML while the intro page is shown over it
};

}  // namespace korvel
