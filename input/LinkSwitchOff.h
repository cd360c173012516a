#pragma once
// The walk that switches off every link of a link collection (document.links).

namespace korvel {

// Links: linkCount() and clearLinkHref(index), as PageDocument offers them.
// The walk goes from the end of the collection, once per link counted at the start.
// A browser that drops an emptied anchor from the collection sees "clear the last
// link" every time; one that keeps it sees every index cleared exactly once. Either
// way the walk ends, and links cleared at earlier clicks cost nothing.
// kept(index) spares a link; the walk goes on below it.
template <class Links, class Kept>
void ClearEveryLinkBut(Links& links, Kept kept) {
    for (auto i = links.linkCount(); i-- > 0;) {
        if (i < links.linkCount() && !kept(i)) links.clearLinkHref(i);
    }
}

template <class Links>
void ClearEveryLink(Links& links) {
    ClearEveryLinkBut(links, [](auto) { return false; });
}

}  // namespace korvel
