#pragma once

#include "core/BotProfiles.h"
#include "core/SecretStore.h"

#include <optional>

// The secret store and profile table answer later; tests wait for those answers here.
namespace KeyringWaits {

SecretRead fetchNow(SecretStore& store, const QByteArray& profileName);
// True once the keyring holds the secret; false when it refused or did not answer.
bool storeNow(SecretStore& store, const QByteArray& profileName, const QByteArray& secret);
void removeNow(SecretStore& store, const QByteArray& profileName);
// The stored profile once its password was read (BotProfiles::readPasswordLater), or nullptr.
const BotProfile* profileNow(BotProfiles& profiles, const QByteArray& profileName);
// The connection to the profile once its password was read (BotProfiles::readPasswordLater).
std::optional<ConnectionTarget> connectionTargetNow(BotProfiles& profiles, const QByteArray& profileName);

} // namespace KeyringWaits
