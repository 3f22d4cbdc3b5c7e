/*
 * Switches a line edit in and out of password mode and, while that mode is on, catches its key
 * presses before the line handles them. Return sends the text out but leaves the mode on until
 * setActive(false); Escape ends it here.
 */
#include "ui/SecretInputLine.h"

#include <QKeyEvent>
#include <QLineEdit>

const QByteArray SecretInputLine::Mask("********");

SecretInputLine::SecretInputLine(QLineEdit& line, QObject* parent) : QObject(parent), m_line(line)
{
    m_line.installEventFilter(this);
}

void SecretInputLine::setActive(bool active)
{
    // A repeated call must stop here: a second activation would save "password" as the placeholder
    // to restore.
    if (active == m_active)
        return;
    m_active = active;
    // setText, unlike clear, also empties the undo history.
    m_line.setText(QString());
    if (active) {
        m_placeholder = m_line.placeholderText();
        m_line.setEchoMode(QLineEdit::Password);
        m_line.setPlaceholderText(tr("password"));
    } else {
        m_line.setEchoMode(QLineEdit::Normal);
        m_line.setPlaceholderText(m_placeholder);
    }
}

bool SecretInputLine::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_active || watched != &m_line || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QByteArray secret = m_line.text().toUtf8();
        // Emptied before the signal, so its receivers already find a blank line.
        m_line.setText(QString());
        emit secretTyped(secret);
        return true;
    }
    case Qt::Key_Escape:
        // The mode ends first, so receivers of givenUp see active() as false.
        setActive(false);
        emit givenUp();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true; // no history and no completion for a secret
    default:
        return false;
    }
}
