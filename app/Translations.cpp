#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

Translations::Translations(const QLocale& locale)
{
    // The compiled translations are built into the program (see app/CMakeLists.txt).
    if (!m_program.load(locale, QStringLiteral("pellixtelnet"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        return;
    m_programInstalled = QCoreApplication::installTranslator(&m_program);
    if (m_qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        m_qtInstalled = QCoreApplication::installTranslator(&m_qt);
}

Translations::~Translations()
{
    if (m_qtInstalled)
        QCoreApplication::removeTranslator(&m_qt);
    if (m_programInstalled)
        QCoreApplication::removeTranslator(&m_program);
}

QString Translations::language() const
{
    return m_programInstalled ? m_program.language() : QString();
}
