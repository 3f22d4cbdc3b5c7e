#pragma once

#include "core/BotProfiles.h"
#include "core/ProfileOptions.h"

// What one connection knows of its profile: where and as whom it connects, and the options it
// acts on. Taken when the connection is made; only an OK in the options dialog for the same
// profile refreshes the options.
struct SessionProfile
{
    ConnectionTarget target;
    ProfileOptions options;

    const ConnectionTarget& connectionTarget() const { return target; }
};
