/*
 * Disables a page's links by handing the page to ClearEveryLink.
 */
#include "input/LinkDispatch.h"

#include "input/LinkSwitchOff.h"
#include "page/PageDocument.h"

namespace korvel {

void DisablePageLinks(PageDocument& page) { ClearEveryLink(page); }

}  // namespace korvel
