/*
 * Paints a contributor row in pieces: the formatter splits the suggestion into runs, the style
 * draws the row without its text, and paint() then draws the runs and the stretches between them
 * from left to right. Text that yields no runs is left to QStyledItemDelegate. The formatter comes
 * in through the constructor, so a subclass changes the division without painting anything itself.
 */
#include "VLHistoryContributorAutocompleteCellView.h"

#include "VLAutocompleteWindowController.h"

#include <QApplication>
#include <QPainter>

VLHistoryContributorAutocompleteCellView::VLHistoryContributorAutocompleteCellView(QObject* parent)
    : VLHistoryContributorAutocompleteCellView(std::make_unique<VLGitContributorFormatter>(), parent)
{
}

VLHistoryContributorAutocompleteCellView::VLHistoryContributorAutocompleteCellView(
    std::unique_ptr<VLGitContributorFormatter> formatter, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_formatter(std::move(formatter))
{
}

VLHistoryContributorAutocompleteCellView::~VLHistoryContributorAutocompleteCellView() = default;

void VLHistoryContributorAutocompleteCellView::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                                     const QModelIndex& index) const
{
    const auto item =
        index.data(VLAutocompleteWindowController::AutocompleteItemRole).value<VLAutocompleteItemPtr>();
    // The row shows the suggestion itself: the name with its address, or the bare name.
    const QString text = item ? item->suggestion() : index.data(Qt::DisplayRole).toString();
    // One formatter serves the rows this delegate paints, so the state is set anew before the runs
    // are asked for.
    m_formatter->setRowIsSelected(option.state.testFlag(QStyle::State_Selected));
    const std::optional<QList<VLGitContributorFormatter::Run>> runs =
        m_formatter->attributedStringForObjectValue(text);
    if (!runs) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem styled = option;
    initStyleOption(&styled, index);
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    // The text's place as the style lays out the whole text; the row is drawn without it.
    styled.text = text;
    QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &styled, option.widget);
    // The text may reach the row's right edge, whatever width the style gave it.
    textRect.setRight(option.rect.right());
    styled.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &styled, painter, option.widget);
    // Run positions count from the start of the trimmed text; leading blanks would shift the
    // pieces.
    const QString trimmed = text.trimmed();
    painter->save();
    painter->setClipRect(textRect);
    painter->setFont(styled.font);
    int x = textRect.left() + 2;
    qsizetype position = 0;
    bool isCut = false;
    // With a text rectangle from 10 to 110, x starts at 12 and leaves 98; a piece 60 wide moves x
    // to 72 and leaves 38.
    const auto draw = [&](qsizetype start, qsizetype length, bool faint) {
        if (isCut)
            return;
        QString part = trimmed.mid(start, length);
        // A suggestion wider than the popup ends in an ellipsis, as a cut text reads, not mid-letter.
        const int room = textRect.right() - x;
        if (styled.fontMetrics.horizontalAdvance(part) > room) {
            part = styled.fontMetrics.elidedText(part, Qt::ElideRight, room);
            isCut = true;
        }
        painter->setPen(option.palette.color(faint ? QPalette::Disabled : QPalette::Active, QPalette::Text));
        painter->drawText(QRect(x, textRect.top(), room, textRect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          part);
        x += styled.fontMetrics.horizontalAdvance(part);
    };
    // One run at 4 of length 7 in 11 characters draws 0 to 4 plain, then the run, and leaves no
    // tail.
    for (const VLGitContributorFormatter::Run& run : *runs) {
        if (run.start > position)
            draw(position, run.start - position, false);
        draw(run.start, run.length, run.isAddress);
        position = run.start + run.length;
    }
    if (position < trimmed.size())
        draw(position, trimmed.size() - position, false);
    painter->restore();
}
