#pragma once

#include "support/ScriptedPrompts.h"
#include "support/TestProgram.h"
#include "support/TestSettings.h"

#include <QByteArray>
#include <QWidget>

// The whole program for one test case: private settings holding one profile "PELLIX" (with a
// plain-text password, so no secret store is needed) that points at the given port on
// loopback, every window created as at program start (no startup window), prompts scripted.
class ProgramFixture
{
public:
    explicit ProgramFixture(quint16 port = 3333, const QByteArray& userName = "bob",
                            const QByteArray& extraSettings = {}, const QByteArray& password = "secret");
    ~ProgramFixture();

    ProgramFixture(const ProgramFixture&) = delete;
    ProgramFixture& operator=(const ProgramFixture&) = delete;

    Program& program() const { return m_program->program; }
    MainWindow* mainWindow() const { return m_program->mainWindow(); }
    BotProfiles& profiles() const { return m_program->profiles(); }
    OptionsDialog* optionsDialog() const { return m_program->optionsDialog(); }
    UserFlagsDialog* userFlagsDialog() const { return m_program->userFlagsDialog(); }
    UserInfoDialog* userInfoDialog() const { return m_program->userInfoDialog(); }
    BotTab& tab() const { return m_program->tab(); }
    BotSession& botSession() const { return m_program->botSession(); }

    template <typename Control> Control* control(const char* name) const
    {
        return mainWindow()->findChild<Control*>(QLatin1String(name));
    }
    // The profile option `key` of the profile, written to the settings file and taken by its
    // session as after an OK in the options dialog.
    void setOption(const QByteArray& key, const QByteArray& value) const;
    // Every window deleted and created again, as at the next start of the program, on the same
    // settings file.
    void restart();

    TestSettings settings;
    ScriptedPrompts prompts;

private:
    std::unique_ptr<TestProgram> m_program;
};
