#include "session/PartyLineSession.h"
#include "ui/MainWindow.h"
#include "ui/SecretInputLine.h"
#include "ui_MainWindow.h"

// A secret goes to the bot only: the view shows a mask, unlogged.
void MainWindow::wireSecretInput()
{
    auto* secretInput = new SecretInputLine(*ui->inputLine, this);
    connect(m_session, &PartyLineSession::secretInputChanged, secretInput, &SecretInputLine::setActive);
    connect(secretInput, &SecretInputLine::givenUp, m_session, &PartyLineSession::endSecretInput);
    connect(secretInput, &SecretInputLine::secretTyped, this, [this](const QByteArray& secret) {
        displayLine("> " + SecretInputLine::Mask, {}, false);
        sendLine(secret);
    });
}
