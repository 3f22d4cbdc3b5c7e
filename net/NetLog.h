#pragma once

#include <QLoggingCategory>

// Diagnostics of the connections ("pellix.net"): where they go and how they end, never what
// they carry. Off unless QT_LOGGING_RULES="pellix.net.debug=true" turns them on.
Q_DECLARE_LOGGING_CATEGORY(netLog)
