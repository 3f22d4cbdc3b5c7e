#pragma once

#include <QAccessibleTextInterface>
#include <QAccessibleWidget>

class LineView;

// What screen readers see of a line view: a read-only multi-line text holding the lines on
// screen (the history can hold a hundred thousand lines; what is shown is what the user reads),
// with the view's selection, character positions and hit testing.
class LineViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit LineViewAccessible(LineView* view);

    // Registers the interface with Qt's accessibility for every line view; once is enough.
    static void install();

    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void addSelection(int startOffset, int endOffset) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    int cursorPosition() const override;
    QRect characterRect(int offset) const override;
    int selectionCount() const override;
    int offsetAtPoint(const QPoint& point) const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    QString text(int startOffset, int endOffset) const override;
    void removeSelection(int selectionIndex) override;
    void setCursorPosition(int position) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int characterCount() const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

private:
    LineView* view() const;
};
