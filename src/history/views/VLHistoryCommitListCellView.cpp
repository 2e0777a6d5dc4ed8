#include "VLHistoryCommitListCellView.h"

#include "VLCommitHistoryViewStyles.h"
#include "VLGitViewHelpers.h"
#include "VLHistoryCommitItem.h"
#include "VLHistoryCommitListGraphPainter.h"

#include <QPainter>
#include <QStyleOptionViewItem>

namespace {
constexpr int Padding = 6;
constexpr int SignatureMarkWidth = 16;

QColor badgeColor(const VLGitCommitRefDecorator& ref, const VLCommitHistoryViewStyles& styles)
{
    if (ref.isHEAD())
        return styles.headBadgeColor;
    switch (ref.refType()) {
    case VLGitCommitRefDecorator::RefType::Branch:
        return styles.branchBadgeColor;
    case VLGitCommitRefDecorator::RefType::Tag:
        return styles.tagBadgeColor;
    case VLGitCommitRefDecorator::RefType::RemoteBranch:
        return styles.remoteBranchBadgeColor;
    case VLGitCommitRefDecorator::RefType::Stash:
    case VLGitCommitRefDecorator::RefType::Other:
        break;
    }
    return styles.otherBadgeColor;
}

// Draws the badges from the left edge of `rect`; answers the x after the last one.
int paintBadges(QPainter& painter, const QRect& rect, const QList<VLGitCommitRefDecorator>& refs,
                const VLCommitHistoryViewStyles& styles)
{
    const QFontMetrics metrics(styles.detailFont);
    const int badgeHeight = metrics.height() + 2;
    const int y = rect.center().y() - badgeHeight / 2;
    int x = rect.left();
    painter.setFont(styles.detailFont);
    for (const VLGitCommitRefDecorator& ref : refs) {
        const int width = metrics.horizontalAdvance(ref.refName()) + 10;
        // At most half the row goes to badges; the subject keeps the rest.
        if (x + width > rect.left() + rect.width() / 2)
            break;
        const QColor color = badgeColor(ref, styles);
        const QRectF badge(x, y, width, badgeHeight);
        painter.setPen(QPen(color, 1.0));
        QColor fill = color;
        fill.setAlphaF(0.18);
        painter.setBrush(fill);
        painter.drawRoundedRect(badge.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter.setPen(styles.textColor);
        painter.drawText(badge, Qt::AlignCenter, ref.refName());
        x += width + 4;
    }
    return x;
}
} // namespace

VLHistoryCommitListCellView::Size VLHistoryCommitListCellView::sizeWithCommitViewSize(qint64 commitViewSize)
{
    return commitViewSize == qint64(Size::Small) ? Size::Small : Size::Medium;
}

int VLHistoryCommitListCellView::height(Size size, const VLCommitHistoryViewStyles& styles)
{
    return size == Size::Small ? styles.rowHeight : styles.mediumRowHeight;
}

void VLHistoryCommitListCellView::paint(QPainter& painter, const QStyleOptionViewItem& option,
                                        const VLHistoryCommitItem& item, int graphColumnCount, Size size,
                                        bool marksGoodSignature, const VLCommitHistoryViewStyles& styles)
{
    const VLGitCommit& commit = item.commit();
    const bool selected = option.state & QStyle::State_Selected;
    const QColor textColor = selected ? option.palette.color(QPalette::HighlightedText) : styles.textColor;
    const QColor secondaryColor = selected ? textColor : styles.secondaryTextColor;
    QRect rect = option.rect.adjusted(Padding, 0, -Padding, 0);

    painter.save();
    if (const std::optional<ZODivCommitGraphLines> lines = item.graphLines()) {
        const int graphWidth = graphColumnCount * styles.columnWidth;
        VLHistoryCommitListGraphPainter::paint(
            painter, QRect(rect.left(), option.rect.top(), graphWidth, option.rect.height()), *lines,
            commit.isMergeCommit(), styles);
        rect.setLeft(rect.left() + graphWidth + Padding);
    }

    const int right = rect.right();
    // A medium row: the subject line over the detail line, each half of the row.
    const bool isSmall = size == Size::Small;
    const QRect detailLine =
        isSmall ? rect : QRect(rect.left(), rect.center().y(), rect.width(), rect.height() / 2);
    const QRect subjectLine =
        isSmall ? rect : QRect(rect.left(), rect.top(), rect.width(), rect.height() / 2);
    const QRect hashRect(right - HashWidth + 1, detailLine.top(), HashWidth, detailLine.height());
    QRect dateRect(hashRect.left() - Padding - DateWidth, detailLine.top(), DateWidth, detailLine.height());
    QRect authorRect(dateRect.left() - Padding - AuthorWidth, detailLine.top(), AuthorWidth,
                     detailLine.height());
    if (!isSmall) {
        authorRect = QRect(detailLine.left(), detailLine.top(),
                           std::max(0, dateRect.left() - Padding - detailLine.left()), detailLine.height());
        dateRect.moveLeft(hashRect.left() - Padding - DateWidth);
    }
    const int subjectRight = isSmall ? authorRect.left() - Padding : right;
    QRect subjectRect(subjectLine.left(), subjectLine.top(), std::max(0, subjectRight - subjectLine.left()),
                      subjectLine.height());

    const int badgesEnd = paintBadges(painter, subjectRect, commit.refs(), styles);
    subjectRect.setLeft(badgesEnd);
    if (marksGoodSignature) {
        const QRect markRect(subjectRect.right() - SignatureMarkWidth + 1, subjectRect.top(),
                             SignatureMarkWidth, subjectRect.height());
        painter.setFont(styles.subjectFont);
        painter.setPen(selected ? textColor : styles.signatureMarkColor);
        painter.drawText(markRect, Qt::AlignCenter, QString(QChar(0x2713)));
        subjectRect.setRight(markRect.left() - 1);
    }
    painter.setFont(styles.subjectFont);
    painter.setPen(textColor);
    const QFontMetrics subjectMetrics(styles.subjectFont);
    painter.drawText(subjectRect, Qt::AlignVCenter | Qt::AlignLeft,
                     subjectMetrics.elidedText(commit.subject(), Qt::ElideRight, subjectRect.width()));

    painter.setFont(styles.detailFont);
    painter.setPen(secondaryColor);
    const QFontMetrics detailMetrics(styles.detailFont);
    const QString author = commit.author().name().value_or(commit.author().email().value_or(QString()));
    painter.drawText(authorRect, Qt::AlignVCenter | Qt::AlignLeft,
                     detailMetrics.elidedText(author, Qt::ElideRight, authorRect.width()));
    const QString date = VLGitViewHelpers::localizedStringValueFromDate(
        commit.committerDate().toLocalTime(), VLGitViewHelpers::userDateFormatStyle(), false);
    painter.drawText(dateRect, Qt::AlignVCenter | Qt::AlignLeft,
                     detailMetrics.elidedText(date, Qt::ElideRight, dateRect.width()));
    painter.setFont(styles.hashFont);
    painter.drawText(hashRect, Qt::AlignVCenter | Qt::AlignLeft, commit.shortCommitHash());
    painter.restore();
}
