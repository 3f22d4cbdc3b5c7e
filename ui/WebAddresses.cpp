/*
 * Hands out the two addresses that the build's macros supply as string literals.
 */
#include "ui/WebAddresses.h"

WebAddresses WebAddresses::fromBuild()
{
    return {QStringLiteral(PELLIX_HOME_PAGE), QStringLiteral(PELLIX_ISSUE_TRACKER)};
}
