#pragma once
// What a front end shows of the game once an event has been handled. The window mirrors
// the page in its view; korvel-cli, which has no view, lets the page's changes go.
#include <optional>
#include <string>
#include <vector>

#include "input/KeyRelease.h"

namespace korvel {

class PageDocument;

class Presenter {
public:
    virtual ~Presenter() = default;
    // After every event: the page's changes since the last call, and the folder its
    // relative sources start from (a host name ending in "/").
    virtual void ShowPage(PageDocument& page, const std::string& folder) = 0;
    // After a replay: the page made anew, whose changes since the last showing are more
    // than the page itself; a view does better to take it whole.
    virtual void ShowRebuiltPage(PageDocument& page, const std::string& folder) { ShowPage(page, folder); }
    // After Enter in the command line: the line empties and shows the history's items.
    virtual void ShowCommandLineHistory(const std::vector<std::string>& items) = 0;
    // After a submission in the page's field the page's new field takes the focus by a
    // Tab. A front end whose page moves the focus itself (the window posts the Tab and
    // reports its release as a key the program made) returns nothing; one without a page
    // returns the field the focus is now in, and the game releases the Tab there.
    virtual std::optional<FocusedElement> FocusNewField() = 0;
    // A line about the game that is no dialog's (where an undo's replay stopped).
    virtual void ShowNote(const std::string& line) = 0;
};

}  // namespace korvel
