/*
 * Defines the shared category, which logging rules address as korvel.page.
 */
#include "page/view/ViewLog.h"

Q_LOGGING_CATEGORY(korvelPageLog, "korvel.page")
