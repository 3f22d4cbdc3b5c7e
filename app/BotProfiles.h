#pragma once

#include <QByteArray>
#include <QList>

// One stored bot profile.
struct TBot
{
    QByteArray name;
    QByteArray host;
    QByteArray port;
    QByteArray userName;
    QByteArray password;
};

constexpr int MaxBots = 50;
extern TBot Bots[MaxBots];

// The connection to make, filled by SelectCurrentBot.
struct TConnection
{
    QByteArray host;
    qint32 port = 0;
    QByteArray userName;
    QByteArray password;
    bool valid = false;
};
extern TConnection Connection;

// The profile controls of the options dialog, which the profile operations keep in step.
class ProfileEditor
{
public:
    virtual ~ProfileEditor() = default;
    virtual void showProfileValues(const TBot& bot) = 0; // host, port, user name, password edits
    virtual void showProfileName(const QByteArray& name) = 0;
    virtual void appendProfileName(const QByteArray& name) = 0;
    virtual void removeFirstProfileName(const QByteArray& name) = 0;
    virtual QList<QByteArray> profileNames() const = 0;
};

// The stored profiles, entries 0 .. NextProfileSlot - 2 of Bots.
int StoredProfileCount();
// The first stored profile with exactly this name, or nullptr.
const TBot* FindStoredProfile(const QByteArray& name);

// Seeds the first profile when CONFIG/DEFAULT is missing or "NONE".
void RunFirstRunSeeding();
// Loads every profile section and sets the current profile name; returns the text for the
// main window's bot-name label (CONFIG/BOTDEFAULT).
QByteArray LoadProfiles();
// Throws PlatformError when the port text is not a whole number.
bool SelectCurrentBot();
void AddProfile(ProfileEditor& editor, const QByteArray& name, const QByteArray& host, const QByteArray& port,
                const QByteArray& userName, const QByteArray& password);
void SaveCurrentProfile(const QByteArray& host, const QByteArray& port, const QByteArray& userName,
                        const QByteArray& password);
void RemoveCurrentProfile(ProfileEditor& editor);
void PickProfile(ProfileEditor& editor, const QByteArray& name);

// Clears the table (tests start each case from here).
void ResetProfiles();
