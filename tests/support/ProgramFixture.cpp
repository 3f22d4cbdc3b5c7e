#include "support/ProgramFixture.h"

#include "core/SettingsFile.h"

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
}

void ProgramFixture::restart()
{
    m_program.reset();
    m_program = std::make_unique<Program>();
    // The profile's password is written in the file: whether a keyring can take it over is no
    // concern of these tests, which run with and without one.
    m_program->profiles().setNoticeHandler({});
    m_program->createWindows();
}
