/*
 * Answers screen readers' questions about a LineView by translating between flat character offsets
 * and the view's line-and-column positions. Offsets count through LineView::shownText(), so one is
 * good only until the view scrolls or its lines change. Nothing is cached here: each query asks
 * the view again, and changes to the selection go through LineView::select(). install() hands Qt
 * the factory that builds these objects on demand.
 */
#include "ui/LineViewAccessible.h"

#include "ui/LineView.h"

#include <QAccessible>

namespace {
QAccessibleInterface* lineViewInterface(const QString& className, QObject* object)
{
    // The name must equal the class name in LineView's meta-object; a null result lets Qt try its
    // other factories.
    if (className == QLatin1String("LineView") && object && object->isWidgetType())
        return new LineViewAccessible(static_cast<LineView*>(object));
    return nullptr;
}
} // namespace

LineViewAccessible::LineViewAccessible(LineView* view) : QAccessibleWidget(view, QAccessible::EditableText)
{
}

void LineViewAccessible::install()
{
    // The static's initialiser runs once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(lineViewInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

LineView* LineViewAccessible::view() const
{
    return static_cast<LineView*>(widget());
}

QAccessible::State LineViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // The constructor gives the role of an editable text, so this flag is what tells readers that
    // typing is not possible.
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString LineViewAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return view()->shownText();
    return QAccessibleWidget::text(kind);
}

void* LineViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast comes before the conversion to void* because the text interface is a second base,
    // at another address than the object's start.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void LineViewAccessible::addSelection(int startOffset, int endOffset)
{
    // The view has one selection, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
}

QString LineViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One run of plain attributes over the whole text.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

int LineViewAccessible::cursorPosition() const
{
    // The caret is the moving end of the selection, or the end of the text when nothing is
    // selected.
    return view()->hasSelection() ? view()->shownOffsetOf(view()->selectionEnd()) : characterCount();
}

QRect LineViewAccessible::characterRect(int offset) const
{
    const QRect area = view()->characterArea(view()->shownPositionAt(offset));
    return area.isEmpty() ? QRect() : QRect(view()->viewport()->mapToGlobal(area.topLeft()), area.size());
}

int LineViewAccessible::selectionCount() const
{
    return view()->hasSelection() ? 1 : 0;
}

int LineViewAccessible::offsetAtPoint(const QPoint& point) const
{
    return view()->shownOffsetOf(view()->positionNearest(view()->viewport()->mapFromGlobal(point)));
}

void LineViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // Both offsets are zeroed first, so an unknown index reads as an empty range.
    if (selectionIndex != 0 || !view()->hasSelection())
        return;
    *startOffset = view()->shownOffsetOf(view()->selectionStart());
    *endOffset = view()->shownOffsetOf(view()->selectionEnd());
}

QString LineViewAccessible::text(int startOffset, int endOffset) const
{
    return view()->shownText().mid(startOffset, endOffset - startOffset);
}

void LineViewAccessible::removeSelection(int selectionIndex)
{
    // Selects an empty range at the caret, which leaves the caret's place as both ends.
    if (selectionIndex == 0)
        setCursorPosition(cursorPosition());
}

void LineViewAccessible::setCursorPosition(int position)
{
    const LineView::Position place = view()->shownPositionAt(position);
    view()->select(place, place);
}

void LineViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        view()->select(view()->shownPositionAt(startOffset), view()->shownPositionAt(endOffset));
}

int LineViewAccessible::characterCount() const
{
    return int(view()->shownText().size());
}

void LineViewAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Every offset is on screen already.
    Q_UNUSED(startIndex);
    Q_UNUSED(endIndex);
}
