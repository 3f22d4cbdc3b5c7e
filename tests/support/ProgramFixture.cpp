/*
 * Writes the settings file before it builds the program, which then starts on those settings.
 * restart repeats only the second step, so what setOption wrote is still in the file.
 */
#include "support/ProgramFixture.h"

#include "core/SettingsFile.h"

ProgramFixture::ProgramFixture(quint16 port, const QByteArray& userName, const QByteArray& extraSettings,
                               const QByteArray& password)
{
    // extraSettings comes last: plain keys land in [PELLIX], and a header of its own opens another
    // section.
    settings.writeFile("[CONFIG]\nDEFAULT=PELLIX\nSTARTUP=FALSE\n[PELLIX]\nNAME=PELLIX\nIP=127.0.0.1\nPORT=" +
                       QByteArray::number(port) + "\nUSERNAME=" + userName + "\nUSERPASS=" + password + "\n" +
                       extraSettings);
    restart();
}

ProgramFixture::~ProgramFixture() = default;

void ProgramFixture::setOption(const QByteArray& key, const QByteArray& value) const
{
    settings.file().writeString("PELLIX", key, value);
    // As an OK in the options dialog would, the profile's session takes the options again.
    if (BotTab* profileTab = mainWindow()->tabOf("PELLIX"))
        profileTab->botSession().refreshOptions();
}

void ProgramFixture::restart()
{
    // Destroys the old program first; assignment alone would build the new one while the old still
    // existed.
    m_program.reset();
    m_program = std::make_unique<TestProgram>();
}
