/*
 * Defines the category with a warning threshold, which keeps debug messages silent by default.
 */
#include "net/NetLog.h"

Q_LOGGING_CATEGORY(netLog, "pellix.net", QtWarningMsg)
