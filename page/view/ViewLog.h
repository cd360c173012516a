#pragma once
// The page's log category: refused requests and navigations, script messages.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(korvelPageLog)
