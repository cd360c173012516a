#include "input/LinkDispatch.h"

#include "page/PageDocument.h"

namespace korvel {

// Walks the collection from its end, once per link counted at the start. A page that
// drops an emptied anchor from the collection sees "clear the last one" every time; a
// page that keeps it sees every index cleared exactly once, so the walk ends either way.
void DisablePageLinks(PageDocument& page) {
    for (std::size_t i = page.linkCount(); i-- > 0;) {
        if (i < page.linkCount()) page.clearLinkHref(i);
    }
}

}  // namespace korvel
