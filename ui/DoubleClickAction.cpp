/*
 * Maps each double-click action to the setting key that marks it, and reads a profile's keys back
 * into one action. Both directions use a single table.
 */
#include "ui/DoubleClickAction.h"

#include "core/SettingKeys.h"

namespace {
struct DoubleClickKey
{
    const SettingKey& key;
    DoubleClickAction action;
};

// In the options dialog's loading order.
const DoubleClickKey DoubleClickKeys[] = {
    {Setting::DoubleClickBoot, DoubleClickAction::Boot},
    {Setting::DoubleClickInfo, DoubleClickAction::DisplayInfo},
    {Setting::DoubleClickAddress, DoubleClickAction::DisplayAddress},
    {Setting::DoubleClickNote, DoubleClickAction::SendNote},
    {Setting::DoubleClickMatch, DoubleClickAction::GetMatch},
    {Setting::DoubleClickIgnore, DoubleClickAction::Ignore},
    {Setting::DoubleClickNothing, DoubleClickAction::Nothing},
};
} // namespace

const SettingKey& doubleClickKey(DoubleClickAction action)
{
    // The action's number is the table index (Boot 0, Nothing 6), so the rows must keep the enum's
    // order.
    return DoubleClickKeys[int(action)].key;
}

std::optional<DoubleClickAction> readDoubleClickAction(const SettingsFile& settings, const QByteArray& profile)
{
    std::optional<DoubleClickAction> chosen;
    // No early exit: with Boot and Ignore both true, Ignore replaces Boot.
    for (const DoubleClickKey& entry : DoubleClickKeys)
        if (entry.key.readFlag(settings, profile))
            chosen = entry.action;
    return chosen;
}
