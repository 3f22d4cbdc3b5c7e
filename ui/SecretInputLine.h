#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QLineEdit;

// Masks the input line while the bot waits for a secret: what is typed shows as dots, the empty
// line says "password", and Return hands the text over as a secret instead of as a line, so it
// reaches no history, no completion and no log. Escape gives the secret up. Entering and leaving
// the mode empty the line, undo history included, so nothing typed in one mode shows in the other.
// It watches the line's keys before any other filter installed earlier.
class SecretInputLine : public QObject
{
    Q_OBJECT

public:
    // What the view shows for a sent secret; it tells nothing of its length.
    static const QByteArray Mask;

    SecretInputLine(QLineEdit& line, QObject* parent = nullptr);

    void setActive(bool active);
    bool active() const { return m_active; }

signals:
    // Return was pressed on a masked line; the line is empty again.
    void secretTyped(const QByteArray& secret);
    // Escape ended the mode.
    void givenUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& m_line;
    bool m_active = false;
    QString m_placeholder;
};
