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
        QCoreApplication::installTranslator(&m_program);
        if (m_qt.load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&m_qt);
        return;
    }
}

// Removing a translator that was never installed does nothing.
Translations::~Translations()
{
    QCoreApplication::removeTranslator(&m_qt);
    QCoreApplication::removeTranslator(&m_program);
}

QString Translations::language() const
{
    return m_program.isEmpty() ? QString() : m_program.language();
}
