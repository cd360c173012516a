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

}  // namespace korvel
