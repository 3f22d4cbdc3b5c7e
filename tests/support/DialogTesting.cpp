/*
 * Helpers for tests of windows: one lists the keys in a section of a settings text, the other
 * saves a picture of a widget.
 */
#include "support/DialogTesting.h"

#include <QDir>

QList<QByteArray> SectionKeys(const QByteArray& content, const QByteArray& section)
{
    QList<QByteArray> keys;
    bool inSection = false;
    for (QByteArray line : content.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            // For "[main]" the bracket is at 5, so four characters from 1 give "main".
            inSection = line.mid(1, line.indexOf(']') - 1).toLower() == section.toLower();
            continue;
        }
        // A line that starts with '=' has no key and is skipped.
        const qsizetype equals = line.indexOf('=');
        if (inSection && equals > 0)
            keys.append(line.left(equals));
    }
    return keys;
}

void SaveScreenshot(QWidget& window, const QString& name)
{
    const QString folder = QStringLiteral(PELLIX_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}
