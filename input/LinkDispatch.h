#pragma once
// A followed link: the page reports the anchor's href and the player acts on it.
#include <string>

namespace korvel {

class Player;
class PageDocument;

// Handles one navigation of the page to url (the href as the page reports it).
// Returns true when the navigation is cancelled (the page stays where it is).
bool WebBrowser10BeforeNavigate2(Player& player, std::string url);

// Makes every link on the page inert: cost in proportion to the live links only.
void DisablePageLinks(PageDocument& page);
// The links a followed link switches off: every one, but the intro page's own while the
// menu is shown, so a quest's link added to the menu page leaves the way back.
void DisableLinksOnFollow(Player& player);

}  // namespace korvel
