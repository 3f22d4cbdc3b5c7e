#pragma once

#include <QByteArray>
#include <optional>

class SettingsFile;
struct SettingKey;

// What a double click on an entry of the user list does, as the options dialog sets it.
enum class DoubleClickAction { Boot, DisplayInfo, DisplayAddress, SendNote, GetMatch, Ignore, Nothing };

// The profile key that holds whether `action` is the chosen one ("DBBOOT" ... "DBNOTHING").
const SettingKey& doubleClickKey(DoubleClickAction action);

// The profile's choice, read now from its seven keys: "TRUE" in any letter case, the last true
// key wins, a missing DBSENDNOTE counts as true; nothing when no key is true.
std::optional<DoubleClickAction> readDoubleClickAction(const SettingsFile& settings, const QByteArray& profile);
