#pragma once

#include <QLoggingCategory>

// Diagnostics of the sessions ("pellix.session"): their states, never a line of text. Off
// unless QT_LOGGING_RULES="pellix.session.debug=true" turns them on.
Q_DECLARE_LOGGING_CATEGORY(sessionLog)
