#include "support/ProgramFixture.h"

#include "core/SettingsFile.h"
#include "ui/BotTab.h"

ProgramFixture::ProgramFixture(quint16 port, const QByteArray& userName, const QByteArray& extraSettings,
                               const QByteArray& password)
{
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
    if (BotTab* tab = mainWindow()->tabOf("PELLIX"))
        tab->botSession().refreshOptions();
}

void ProgramFixture::restart()
{
    m_program.reset();
    m_program = std::make_unique<Program>();
    // The profiles keep their password in the file, as these tests expect, with or without a
    // keyring, and no copy of it goes to the keyring that parallel tests share (the move to the
    // keyring is tested on a private one, in tst_botprofiles).
    m_program->profiles().setMovesPlainPasswords(false);
    m_program->createWindows();
}
