/*
 * Turns answers that come by callback into plain return values: each wait starts a request, then
 * runs the event loop until the callback has filled a holder or AnswerWaitMs is over. The
 * callbacks share ownership of the holder, so an answer that arrives after the wait gave up still
 * writes to live memory.
 */
#include "support/KeyringWaits.h"

#include <QTest>
#include <memory>

namespace KeyringWaits {
namespace {
// Longer than any of the store's time limits, which answer in every case.
constexpr int AnswerWaitMs = 15000;
} // namespace

SecretRead fetchNow(SecretStore& store, const QByteArray& profileName)
{
    const auto read = std::make_shared<std::optional<SecretRead>>();
    store.fetchLater(profileName, [read](const SecretRead& answer) { *read = answer; });
    (void)QTest::qWaitFor([read] { return read->has_value(); }, AnswerWaitMs);
    return read->value_or(SecretRead{SecretState::NotAnswering, {}});
}

bool storeNow(SecretStore& store, const QByteArray& profileName, const QByteArray& secret)
{
    const auto written = std::make_shared<std::optional<bool>>();
    store.store(profileName, secret, [written](bool stored, const QString&) { *written = stored; });
    (void)QTest::qWaitFor([written] { return written->has_value(); }, AnswerWaitMs);
    // A refusal and a missing answer both end as false.
    return written->value_or(false);
}

void removeNow(SecretStore& store, const QByteArray& profileName)
{
    const auto removed = std::make_shared<bool>(false);
    store.remove(profileName, [removed] { *removed = true; });
    (void)QTest::qWaitFor([removed] { return *removed; }, AnswerWaitMs);
}

const BotProfile* profileNow(BotProfiles& profiles, const QByteArray& profileName)
{
    const auto read = std::make_shared<bool>(false);
    profiles.readPasswordLater(profileName, [read] { *read = true; });
    (void)QTest::qWaitFor([read] { return *read; }, AnswerWaitMs);
    // The lookup is made even when the wait ran out, so a returned profile does not prove that its
    // password was read.
    return profiles.find(profileName);
}

std::optional<ConnectionTarget> connectionTargetNow(BotProfiles& profiles, const QByteArray& profileName)
{
    // Called for its wait alone; the target must be asked for after the password read.
    profileNow(profiles, profileName);
    return profiles.connectionTargetAsRead(profileName);
}

} // namespace KeyringWaits
