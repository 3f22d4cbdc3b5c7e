#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Where the settings file's content lives: the file on disk for the program, a memory buffer
// where no disk is wanted (the fuzz targets). SettingsFile reads and changes the content only
// through this.
class SettingsStorage
{
public:
    // Gives the new content for the current one, or nothing to leave the content as it is.
    using Change = std::function<std::optional<QByteArray>(const QByteArray& content)>;

    virtual ~SettingsStorage() = default;

    // Names the storage in messages: the file's path.
    virtual QString location() const = 0;
    // The whole content; empty when there is none.
    virtual QByteArray read() const = 0;
    // Reads the content, applies the change and stores its result as one step that no other
    // writer comes between. False when the new content could not be stored; content that was
    // not read whole is never replaced.
    virtual bool update(const Change& change) = 0;
    // Why the last read did not take the whole content, or the last update failed, for the
    // user; empty when nothing went wrong or nothing is known.
    virtual QString problem() const { return {}; }
};
