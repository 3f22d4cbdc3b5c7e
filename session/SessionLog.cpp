/*
 * Defines the logging category; by default only warnings and worse pass.
 */
#include "session/SessionLog.h"

Q_LOGGING_CATEGORY(sessionLog, "pellix.session", QtWarningMsg)
