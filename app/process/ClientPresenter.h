#pragma once
// What a front end shows of a game that runs in a process of its own: the game's
// presenter (app/game/Presenter.h) as it reaches the front end, the page as its
// changes rather than the document, which stays with the game.
#include <optional>
#include <string>
#include <vector>

#include "app/process/Encoding.h"

namespace korvel::process {

class ClientPresenter {
public:
    virtual ~ClientPresenter() = default;
    virtual void ShowPageChanges(const PageChanges& changes) = 0;
    virtual void ShowCommandLineHistory(const std::vector<std::string>& items) = 0;
    virtual std::optional<FocusedElement> FocusNewField() = 0;
    virtual void ShowNote(const std::string& line) = 0;
};

}  // namespace korvel::process
