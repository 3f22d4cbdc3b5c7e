#include "ui/DoubleClickAction.h"

#include "core/SettingsFile.h"
#include "core/TextHelpers.h"

namespace {
struct DoubleClickKey
{
    const char* key;
    DoubleClickAction action;
};

// In the options dialog's loading order.
constexpr DoubleClickKey DoubleClickKeys[] = {
    {"DBBOOT", DoubleClickAction::Boot},
    {"DBDSPYINFO", DoubleClickAction::DisplayInfo},
    {"DBDSPYADRESS", DoubleClickAction::DisplayAddress},
    {"DBSENDNOTE", DoubleClickAction::SendNote},
    {"DBGETMATCH", DoubleClickAction::GetMatch},
    {"DBIGNORE", DoubleClickAction::Ignore},
    {"DBNOTHING", DoubleClickAction::Nothing},
};
} // namespace

const char* doubleClickKey(DoubleClickAction action)
{
    return DoubleClickKeys[int(action)].key;
}

std::optional<DoubleClickAction> readDoubleClickAction(const SettingsFile& settings, const QByteArray& profile)
{
    std::optional<DoubleClickAction> chosen;
    for (const DoubleClickKey& entry : DoubleClickKeys) {
        const char* defaultValue = entry.action == DoubleClickAction::SendNote ? "TRUE" : "FALSE";
        if (isTrueText(settings.readString(profile, entry.key, defaultValue)))
            chosen = entry.action;
    }
    return chosen;
}
