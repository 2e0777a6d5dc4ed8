#pragma once

#include "VLPullRequestsAvatarImages.h"

#include <QStyledItemDelegate>

// Draws a pull-request row, 52 points high: the author's avatar, the title, "#number by user" under
// it and the state's badge at the trailing edge; the placeholder row shows its message centred and
// dimmed.
class VLPullRequestsItemCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int Height = 52;
    static constexpr int AvatarSize = 32;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    mutable VLPullRequestsAvatarImages m_avatarImages;
};
