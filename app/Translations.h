#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

// The program's texts, and Qt's own (standard buttons and dialogs), in the language of a
// locale, for as long as the object lives. Where the program has no translation into that
// language, everything stays English. Texts sent to a bot are never translated.
class Translations
{
public:
    // The system's locale by default: LANGUAGE, LC_ALL, LC_MESSAGES or LANG choose it.
    explicit Translations(const QLocale& locale = QLocale());
    ~Translations();

    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // The language loaded ("de", "fr"), or empty when the texts stay English.
    QString language() const;

private:
    QTranslator m_program;
    QTranslator m_qt;
};
