#include "support/DialogTesting.h"

#include <QDir>

ProgramWindows::ProgramWindows()
{
    // The profiles keep their password in the file, as these tests expect, with or without a
    // keyring, and no copy of it goes to the keyring that parallel tests share (the move to the
    // keyring is tested on a private one, in tst_botprofiles).
    program.profiles().setMovesPlainPasswords(false);
    program.createWindows();
}

QList<QByteArray> SectionKeys(const QByteArray& content, const QByteArray& section)
{
    QList<QByteArray> keys;
    bool inSection = false;
    for (QByteArray line : content.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            inSection = line.mid(1, line.indexOf(']') - 1).toLower() == section.toLower();
            continue;
        }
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
