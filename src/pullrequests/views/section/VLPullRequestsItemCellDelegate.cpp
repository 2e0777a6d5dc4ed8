/*
 * Paints a pull request's row in layers: the style's background, then avatar, title, info line and
 * badge, all from the list model's roles. The badge is measured before the title is drawn, since
 * its width decides where the title is cut off, but is itself painted last. A placeholder row gets
 * only its centred text.
 */
#include "VLPullRequestsItemCellDelegate.h"

#include "VLAvatarImageView.h"
#include "VLPullRequestsListModel.h"

#include <QApplication>
#include <QPainter>

void VLPullRequestsItemCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
    // Without its text the style draws just the row's background and selection; otherwise the
    // title would appear twice.
    base.text.clear();
    QStyle* style = base.widget ? base.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &base, painter, base.widget);

    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    QRect rect = option.rect.adjusted(10, 6, -10, -6);
    if (index.data(VLPullRequestsListModel::IsPlaceholderRole).toBool()) {
        painter->setPen(palette.color(QPalette::PlaceholderText));
        painter->drawText(option.rect, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
        // This early way out needs its own restore to balance the save above.
        painter->restore();
        return;
    }
    const QRectF avatar(rect.left(), rect.center().y() - AvatarSize / 2.0, AvatarSize, AvatarSize);
    VLAvatarImageView::paintAvatar(
        *painter, avatar,
        m_avatarImages.imageForURL(index.data(VLPullRequestsListModel::AvatarURLRole).toUrl(), option.widget),
        index.data(VLPullRequestsListModel::AvatarNameRole).toString());
    rect.setLeft(rect.left() + AvatarSize + 8);
    const QString badge = index.data(VLPullRequestsListModel::BadgeRole).toString();
    QFont badgeFont = option.font;
    badgeFont.setPointSizeF(badgeFont.pointSizeF() * 0.85);
    const QFontMetrics badgeMetrics(badgeFont);
    // The 12 extra pixels leave 6 on either side of the centred text. With the rect at x 50, 200
    // wide, and a badge text of 30, the badge is 42 wide and starts at 207, while the title gets
    // 150 and ends at 199.
    const int badgeWidth = badge.isEmpty() ? 0 : badgeMetrics.horizontalAdvance(badge) + 12;
    const QRect badgeRect(rect.right() - badgeWidth, rect.top(), badgeWidth, badgeMetrics.height() + 4);

    QFont titleFont = option.font;
    titleFont.setBold(true);
    const QColor text = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    painter->setFont(titleFont);
    painter->setPen(text);
    const QRect titleRect(rect.left(), rect.top(), rect.width() - badgeWidth - 8, rect.height() / 2);
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(titleFont).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                         titleRect.width()));
    painter->setFont(option.font);
    painter->setPen(selected ? text : palette.color(QPalette::PlaceholderText));
    // The lower half runs the full width, as the badge is placed at the top of the row.
    const QRect infoRect(rect.left(), rect.top() + rect.height() / 2, rect.width(), rect.height() / 2);
    painter->drawText(infoRect, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(index.data(VLPullRequestsListModel::InfoRole).toString(),
                                                    Qt::ElideRight, infoRect.width()));
    if (!badge.isEmpty()) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        // The badge's own colours, white on the state's: the palette's mid grey behind its bright
        // text could hardly be told from a dark row.
        const QVariantList colours = index.data(VLPullRequestsListModel::BadgeColorsRole).toList();
        // The list holds text and fill for a plain row at 0 and 1, and for a selected row at 2 and
        // 3. An entry that is absent or no colour gives an invalid QColor, and the palette steps
        // in: with an empty list, a selected row's badge swaps the highlight's two colours and so
        // stands out from the selection.
        const auto colour = [&](int at, QPalette::ColorRole fallback) {
            const QColor value = colours.value(at).value<QColor>();
            return value.isValid() ? value : palette.color(fallback);
        };
        painter->setBrush(selected ? colour(3, QPalette::HighlightedText) : colour(1, QPalette::Highlight));
        painter->drawRoundedRect(badgeRect, 4, 4);
        painter->setFont(badgeFont);
        painter->setPen(selected ? colour(2, QPalette::Highlight) : colour(0, QPalette::HighlightedText));
        painter->drawText(badgeRect, Qt::AlignCenter, badge);
    }
    painter->restore();
}

// The same height for each row, placeholders included, so paint has to fit two lines and the badge
// into it and elides text that is too wide.
QSize VLPullRequestsItemCellDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // No width of its own: the list gives each row its viewport's width. A width taken from the
    // option was the viewport's before the scroll bar showed, which the list's one size kept.
    return {0, Height};
}
