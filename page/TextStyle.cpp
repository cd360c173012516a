/*
 * Gives a TextStyle its working defaults; a fresh one has size 0 and an empty align.
 */
#include "page/TextStyle.h"

namespace korvel {

void ResetTextStyle(TextStyle& style) {
    style.size = 16;
    style.color[0] = style.color[1] = style.color[2] = 0;
    style.align = "left";
}

}  // namespace korvel
