/*
 * Builds the two parts of a tab's look, its text and its icon, from values passed in; neither
 * function keeps state.
 */
#include "ui/TabMarks.h"

#include <QPainter>
#include <QPixmap>

QString tabText(const QByteArray& profileName, int unread, bool mentioned)
{
    QString text = QString::fromUtf8(profileName);
    // A count of zero adds nothing, so a read tab shows the bare name.
    if (unread > 0)
        text += QStringLiteral(" (%1)").arg(unread);
    if (mentioned)
        text += QStringLiteral(" @");
    return text;
}

// Green online, amber on the way (connecting, logging in, waiting to reconnect), grey otherwise.
QIcon stateMark(BotSession::State state)
{
    // Grey is the starting value, which the two disconnected states keep.
    QColor colour(0x80, 0x80, 0x80);
    switch (state) {
    case BotSession::State::Online:
        colour = QColor(0x1b, 0x8a, 0x2e);
        break;
    case BotSession::State::Connecting:
    case BotSession::State::CheckingCertificate:
    case BotSession::State::LoggingIn:
    case BotSession::State::WaitingToReconnect:
        colour = QColor(0xd0, 0x8a, 0x00);
        break;
    case BotSession::State::Disconnected:
    case BotSession::State::Disconnecting:
        break;
    }
    QPixmap dot(12, 12);
    // A new pixmap's content is undefined, so it is cleared before drawing.
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The circle spans 1.5 to 10.5, leaving an even margin in the 12 pixel square.
    painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    return QIcon(dot);
}
