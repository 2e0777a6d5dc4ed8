/*
 * Draws and measures the rows of the commit list and turns a click on a signature badge into a
 * signal. The row's kind, read through the model's KindRole, decides both its height and which
 * branch of paint() runs. The style draws the background and selection first, then the texts from
 * the model's other roles go on top. Painting and click handling take the badge's place from the
 * same function, so the clickable area is the one drawn.
 */
#include "VLPullRequestsCommitsCellDelegate.h"

#include "VLColorAdditions.h"
#include "VLFileStatusViewStyles.h"
#include "VLGeneralViewStyles.h"
#include "VLGitChangesetEntry.h"
#include "VLPullRequestsCommitsItem.h"
#include "VLPullRequestsCommitsModel.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

using Item = VLPullRequestsCommitsItem;
using Model = VLPullRequestsCommitsModel;

constexpr int Margin = 6;

} // namespace

// The switch has no default label, so a compiler that checks enum switches can point out a kind
// added later. A number outside the enum gets height 0.
int VLPullRequestsCommitsCellDelegate::heightForKind(int kind)
{
    switch (Item::Kind(kind)) {
    case Item::Kind::Commit:
        return CommitRowHeight;
    case Item::Kind::DateGroup:
        return DateGroupRowHeight;
    case Item::Kind::Loading:
        return LoadingRowHeight;
    case Item::Kind::ChangesetEntry:
        return ChangesetEntryRowHeight;
    case Item::Kind::EmptyChangeset:
    case Item::Kind::Error:
        return EmptyChangesetRowHeight;
    }
    return 0;
}

// The badge is 64 by 18 pixels, one margin in from the right edge and centred vertically. For a
// row at (0, 0), 400 wide and 45 high, right() is 399, so the badge starts at x = 399 - 6 - 64 =
// 329 and y = (45 - 18) / 2 = 13.
QRect VLPullRequestsCommitsCellDelegate::signatureBadgeRect(const QRect& rowRect)
{
    return QRect(rowRect.right() - Margin - 64, rowRect.top() + (rowRect.height() - 18) / 2, 64, 18);
}

QSize VLPullRequestsCommitsCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // No text is measured here, so a long subject or path never makes a row taller; paint()
    // shortens it instead.
    return QSize(option.rect.width(), heightForKind(index.data(Model::KindRole).toInt()));
}

void VLPullRequestsCommitsCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // initStyleOption() has filled in the display text. Left there, the style would draw it
    // underneath the texts painted below.
    background.text.clear();
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    const QColor text = selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
    // A selected row uses the highlighted text colour for secondary text too, since the
    // placeholder colour is meant for the base background.
    const QColor secondary = selected ? text : palette.color(QPalette::PlaceholderText);
    // Coloured words are made dark or light enough to read on the rows of either appearance.
    const QColor base = palette.color(QPalette::Base);
    const QRect rect = option.rect.adjusted(Margin, 0, -Margin, 0);
    // The view hands the same painter to one row after another, so the fonts and pens set below
    // must not leak into the next row.
    painter->save();
    switch (Item::Kind(index.data(Model::KindRole).toInt())) {
    case Item::Kind::Commit: {
        const bool signature = index.data(Model::CanShowSignatureRole).toBool();
        // In the 400 pixel row of the badge example the text ends at x = 323 with a badge and at
        // 393 without one.
        QRect textRect = rect;
        if (signature)
            textRect.setRight(signatureBadgeRect(option.rect).left() - Margin);
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(text);
        // Each line gets half the row less 4 pixels at its outer edge. At a height of 45 the
        // subject covers y 4 to 21 and the details cover y 22 to 39.
        const QRect top(textRect.left(), textRect.top() + 4, textRect.width(), textRect.height() / 2 - 4);
        painter->drawText(top, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(bold).elidedText(index.data(Model::SubjectRole).toString(), Qt::ElideRight,
                                                        top.width()));
        painter->setFont(option.font);
        painter->setPen(secondary);
        const QRect bottom(textRect.left(), textRect.top() + textRect.height() / 2, textRect.width(),
                           textRect.height() / 2 - 4);
        // The three-argument arg() fills all places in one pass, so an author name that contains
        // "%3" is not mistaken for a place to fill.
        const QString details = QStringLiteral("%1  %2  %3").arg(index.data(Model::ShortHashRole).toString(),
                                                                  index.data(Model::AuthorNameRole).toString(),
                                                                  index.data(Model::DateRole).toString());
        painter->drawText(bottom, Qt::AlignLeft | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(details, Qt::ElideRight, bottom.width()));
        if (signature) {
            const QRect badge = signatureBadgeRect(option.rect);
            painter->setPen(VLReadableTextColor(VLViewStyles::general().successTintColor, base));
            // A one pixel outline reaches one pixel past the rectangle's width and height, so the
            // rectangle is shrunk to keep the border inside the badge.
            painter->drawRoundedRect(badge.adjusted(0, 0, -1, -1), 4, 4);
            painter->drawText(badge, Qt::AlignCenter, tr("Verified"));
        }
        break;
    }
    case Item::Kind::DateGroup: {
        QFont small = option.font;
        small.setBold(true);
        painter->setFont(small);
        painter->setPen(secondary);
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, index.data(Model::DateRole).toString());
        break;
    }
    case Item::Kind::ChangesetEntry: {
        const QString status = index.data(Model::FileStatusRole).toString();
        // Measuring a fixed word rather than the row's own status gives rows of the same font the
        // same column width, so their paths line up.
        const int statusWidth = option.fontMetrics.horizontalAdvance(QStringLiteral("Modified")) + Margin;
        // The void pointer is cast to the node base class first and only then down to the item, as
        // a direct cast would skip any pointer adjustment between the two. This needs an index of
        // the commits model itself, not of a proxy.
        const auto* item = static_cast<const Item*>(static_cast<const KDTreeNode*>(index.internalPointer()));
        const QColor colour = item->changesetEntry()
                                  ? VLViewStyles::repository().fileStatus().colorForFileStatus(
                                        item->changesetEntry()->fileStatus)
                                  : QColor();
        // An entry without a valid status colour falls back to the plain text colour.
        painter->setPen(selected || !colour.isValid() ? text : VLReadableTextColor(colour, base));
        painter->drawText(QRect(rect.left(), rect.top(), statusWidth, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          status);
        painter->setPen(selected ? text : secondary);
        const QRect path(rect.left() + statusWidth, rect.top(), rect.width() - statusWidth, rect.height());
        // Shortening in the middle keeps the end of the path, and so the file name, in view.
        painter->drawText(path, Qt::AlignLeft | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(index.data(Model::FilePathRole).toString(), Qt::ElideMiddle,
                                                        path.width()));
        break;
    }
    case Item::Kind::Loading:
    case Item::Kind::EmptyChangeset:
        painter->setPen(secondary);
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
        break;
    case Item::Kind::Error:
        painter->setPen(selected ? text
                                 : VLReadableTextColor(VLViewStyles::general().gpgSignatureBadColor, base));
        // A message too long for the row is cut here; the model's tool tip gives it in full.
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                        rect.width()));
        break;
    }
    painter->restore();
}

bool VLPullRequestsCommitsCellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                                    const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // The role is the one paint() asks before drawing a badge, so rows without a badge fall
    // through to the base class, as do presses, other buttons and clicks beside it.
    if (event->type() == QEvent::MouseButtonRelease && index.data(Model::CanShowSignatureRole).toBool()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QRect badge = signatureBadgeRect(option.rect);
        if (mouse->button() == Qt::LeftButton && badge.contains(mouse->position().toPoint())) {
            Q_EMIT signatureClicked(index, badge);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
