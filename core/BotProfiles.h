#pragma once

#include <QByteArray>
#include <QList>

// One stored bot profile.
struct BotProfile
{
    QByteArray name;
    QByteArray host;
    QByteArray port;
    QByteArray userName;
    QByteArray password;
};

constexpr int MaxBotProfiles = 50;
extern BotProfile Bots[MaxBotProfiles];

// The connection to make, filled by chooseConnectionTarget.
struct ConnectionTarget
{
    QByteArray host;
    qint32 port = 0;
    QByteArray userName;
    QByteArray password;
    bool valid = false;
};
extern ConnectionTarget connectionTarget;

// The profile controls of the options dialog, which the profile operations keep in step.
class ProfileEditor
{
public:
    virtual ~ProfileEditor() = default;
    virtual void showProfileValues(const BotProfile& bot) = 0; // host, port, user name, password edits
    virtual void showProfileName(const QByteArray& name) = 0;
    virtual void appendProfileName(const QByteArray& name) = 0;
    virtual void removeFirstProfileName(const QByteArray& name) = 0;
    virtual QList<QByteArray> profileNames() const = 0;
};

// The stored profiles, entries 0 .. NextProfileSlot - 2 of Bots.
int storedProfileCount();
// The first stored profile with exactly this name, or nullptr.
const BotProfile* findStoredProfile(const QByteArray& name);

// Seeds the first profile when CONFIG/DEFAULT is missing or "NONE".
void seedFirstProfile();
// Loads every profile section and sets the current profile name; returns the text for the
// main window's bot-name label (CONFIG/BOTDEFAULT).
QByteArray loadProfiles();
// Throws PlatformError when the port text is not a whole number.
bool chooseConnectionTarget();
void addProfile(ProfileEditor& editor, const QByteArray& name, const QByteArray& host, const QByteArray& port,
                const QByteArray& userName, const QByteArray& password);
void saveCurrentProfile(const QByteArray& host, const QByteArray& port, const QByteArray& userName,
                        const QByteArray& password);
void removeCurrentProfile(ProfileEditor& editor);
void pickProfile(ProfileEditor& editor, const QByteArray& name);

// Clears the table (tests start each case from here).
void resetProfiles();
