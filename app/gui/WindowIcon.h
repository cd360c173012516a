#pragma once
// The window's own icon, the desktop's icon in the sizes task bars and window switchers
// ask for: a desktop that does not match the window to its desktop entry still shows it.
#include <QIcon>

namespace korvel {

QIcon WindowIcon();

}  // namespace korvel
