#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

Translations::Translations(const QLocale& locale)
{
    // The user's languages in their order of preference: the first the program speaks wins, and
    // English, the texts' own language, ends the search. The compiled translations are built into
    // the program (see app/CMakeLists.txt).
    for (const QString& preferred : locale.uiLanguages()) {
        const QLocale language(preferred);
        if (language.language() == QLocale::English)
            return;
        const QString code = QLocale::languageToCode(language.language());
        if (!m_program.load(QStringLiteral("pellixtelnet_") + code, QStringLiteral(":/i18n")))
            continue;
        m_programInstalled = QCoreApplication::installTranslator(&m_program);
        if (m_qt.load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            m_qtInstalled = QCoreApplication::installTranslator(&m_qt);
        return;
    }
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
