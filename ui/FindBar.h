#pragma once

#include <QFrame>
#include <memory>

namespace Ui {
class FindBar;
}

// The bar that searches a view: the text to find, the next and previous buttons, a word on the
// matches, and a button to close it. Enter moves to the next match, Shift+Enter to the previous
// one, Escape closes.
class FindBar : public QFrame
{
    Q_OBJECT

public:
    explicit FindBar(QWidget* parent = nullptr);
    ~FindBar() override;

    QString text() const;
    // Shows the bar with its text selected, ready for typing.
    void start();
    void setMatchNote(const QString& note);

signals:
    void textChanged(const QString& text);
    void nextRequested();
    void previousRequested();
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::FindBar> ui;
};
