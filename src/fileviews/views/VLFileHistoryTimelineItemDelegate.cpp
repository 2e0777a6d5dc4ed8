/*
 * Draws each row's background through the application's style, then hands the content to the cell
 * painter for the row's kind. For commit rows it also looks up the avatar, which may arrive later:
 * the row is painted with a null image first, and the finished load stores the picture and asks
 * the view to repaint.
 */
#include "VLFileHistoryTimelineItemDelegate.h"

#include "VLAvatarImageLoader.h"
#include "VLCommitHistoryViewStyles.h"
#include "VLFileHistoryTimelineCommitCellView.h"
#include "VLFileHistoryTimelineGroupCellView.h"
#include "VLHistoryCommitListLoadingCellView.h"
#include "VLViewStyles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>

void VLFileHistoryTimelineItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
    const auto& styles = VLViewStyles::styles<VLCommitHistoryViewStyles>();
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // The style draws the background and selection only; the cell painters write the text, which
    // would otherwise show twice.
    background.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
    if (index.data(IsGroupRole).toBool())
        return VLFileHistoryTimelineGroupCellView::paint(*painter, option, index, styles);
    // The row may name a long search: it ends in an ellipsis rather than being cut at both sides.
    if (index.data(IsEmptyRole).toBool())
        return VLHistoryCommitListLoadingCellView::paint(
            *painter, option,
            QFontMetrics(styles.detailFont)
                .elidedText(index.data().toString(), Qt::ElideRight, option.rect.width()),
            styles);
    const QImage avatar = avatarForEmailAddress(
        index.data(VLFileHistoryTimelineCommitCellView::AuthorEmailRole).toString(), option.widget);
    VLFileHistoryTimelineCommitCellView::paint(*painter, option, index, avatar, styles);
}

// Tests the kinds in the same order as paint(), so that a row's height fits the cell drawn in it:
// 24, 30 or 39.
QSize VLFileHistoryTimelineItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const
{
    return QSize(option.rect.width(),
                 index.data(IsGroupRole).toBool()   ? VLFileHistoryTimelineGroupCellView::Height
                 : index.data(IsEmptyRole).toBool() ? EmptyRowHeight
                                                    : VLFileHistoryTimelineCommitCellView::Height);
}

QImage VLFileHistoryTimelineItemDelegate::avatarForEmailAddress(const QString& emailAddress,
                                                                const QWidget* view) const
{
    VLAvatarImageLoader& loader = VLAvatarImageLoader::sharedLoader();
    // Asks for 64 pixels for the 32-pixel avatar, enough for a screen at double scale.
    const std::optional<QUrl> url =
        loader.gravatarURL(emailAddress, VLFileHistoryTimelineCommitCellView::AvatarSize * 2);
    if (!url)
        return {};
    // A null image counts as found too: its load has already been started.
    if (const auto cached = m_avatars.constFind(*url); cached != m_avatars.constEnd())
        return *cached;
    // Entered before the load starts, so that repaints in the meantime don't request the same
    // address again.
    m_avatars.insert(*url, QImage());
    // The delegate or the view may be destroyed before the image arrives; the guarded pointers
    // then read null.
    const QPointer<const VLFileHistoryTimelineItemDelegate> self(this);
    const QPointer<QWidget> repainted = const_cast<QWidget*>(view);
    loader.loadImage(*url, [self, repainted, url = *url](const QImage& image) {
        if (!self)
            return;
        self->m_avatars.insert(url, image);
        // An item view shows its rows on its viewport, so that is what must repaint; the whole of
        // it, as several rows may share an author.
        if (auto* itemView = qobject_cast<QAbstractItemView*>(repainted.data()))
            itemView->viewport()->update();
        else if (repainted)
            repainted->update();
    });
    // Read again from the hash, as a handler called during loadImage() would have replaced the
    // null entry.
    return m_avatars.value(*url);
}
