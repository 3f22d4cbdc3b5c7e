/*
 * Paints one list entry from its text alone: the raw text is the key looked up in the model's
 * lists, and a form made by BidiText is what gets measured and drawn. The lookup works on a
 * palette already set to the row's colour group, and yields a text and a background colour. The
 * background is then used twice, for the fill and for the focus frame. The model is held by
 * reference, so it must outlive the delegate.
 */
#include "ui/UserListDelegate.h"

#include "core/BidiText.h"
#include "session/PartyLineModel.h"
#include "ui/ThemeColours.h"

#include <QApplication>
#include <QPainter>

namespace {
QPalette::ColorGroup colourGroupOf(QStyle::State state)
{
    // Tested first, so a disabled row takes the Disabled colours even in the active window.
    if (!(state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return (state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
}
} // namespace

UserEntryColours userEntryColours(const QByteArray& key, bool selected, const QPalette& palette, const NameList& away,
                                  const NameList& ignored, const NameList& awayNotice)
{
    UserEntryColours colours{palette.color(selected ? QPalette::HighlightedText : QPalette::Text),
                             palette.color(selected ? QPalette::Highlight : QPalette::Base)};
    const QColor window = palette.color(QPalette::Window);
    const bool dark = isDarkBackground(window);
    // Replaces both colours together, so a selected member found in a list loses its highlight
    // background too. A key in both `away` and `awayNotice` ends with the AwayNotice colour.
    const auto markMember = [&](const NameList& list, ColourMeaning meaning) {
        if (list.contains(key)) {
            colours.text = themeColour(meaning, dark);
            colours.background = window;
        }
    };
    markMember(away, ColourMeaning::Away);
    markMember(ignored, ColourMeaning::Ignored);
    markMember(awayNotice, ColourMeaning::AwayNotice);
    return colours;
}

UserListDelegate::UserListDelegate(const PartyLineModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

void UserListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data().toString();
    QPalette palette = option.palette;
    // Must come before the lookup, since userEntryColours() reads colours from the palette's
    // current group.
    palette.setCurrentColorGroup(colourGroupOf(option.state));
    const UserEntryColours colours =
        userEntryColours(text.toUtf8(), option.state.testFlag(QStyle::State_Selected), palette, m_model.awayList(),
                         m_model.ignoreList(), m_model.awayNoticeList());

    painter->save();
    painter->fillRect(option.rect, colours.background);
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    painter->setPen(colours.text);
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, BidiText::shownNick(text));
    painter->restore();

    // Drawn after restore(), so the clip, font and pen set for the text do not reach the style.
    drawFocus(painter, option, colours.background);
}

void UserListDelegate::drawFocus(QPainter* painter, const QStyleOptionViewItem& option, const QColor& background)
{
    if (!option.state.testFlag(QStyle::State_HasFocus))
        return;
    QStyleOptionFocusRect focus;
    // Copies just the base part, such as the rectangle, state and palette; the background colour
    // belongs to the focus option and is set separately.
    focus.QStyleOption::operator=(option);
    focus.backgroundColor = background;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
}

QSize UserListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Measures the same shownNick() form that paint() draws, as the raw text may have another
    // width. The height ignores the font.
    return {option.fontMetrics.horizontalAdvance(BidiText::shownNick(index.data().toString())), RowHeight};
}
