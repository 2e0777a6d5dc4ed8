#include "VLHistoryCommitListCellView.h"

#include "VLCommitHistoryViewStyles.h"
#include "VLGPGSignature.h"
#include "VLGPGSignatureImages.h"
#include "VLGitViewHelpers.h"
#include "VLHistoryCommitItem.h"
#include "VLHistoryCommitListGraphPainter.h"
#include "VLImages.h"
#include "VLRoundSelectionDrawer.h"
#include "VLSingleLineText.h"

#include <QPainter>
#include <QStyleOptionViewItem>
#include <algorithm>

namespace {
constexpr int Padding = 6;
constexpr int SignatureMarkWidth = 16;
constexpr int TrackingMarkWidth = 14;

// A badge's title, cut so that one long ref name never takes more than half of the badges' room.
QString badgeTitle(const QRect& rect, const VLGitCommitRefDecorator& ref, const QFontMetrics& metrics)
{
    return metrics.elidedText(ref.title(), Qt::ElideRight, std::max(0, rect.width() / 4 - 14));
}

// The count of the refs a row has no room for, as their badge reads.
QString moreRefsTitle(qsizetype count)
{
    return QStringLiteral("+%1").arg(count);
}

// The badges' rectangles from the left edge of `rect`, as many as fit in half of it. When some
// are left out, `more` is where the badge counting them goes, so that the row never reads as if
// the commit had only the refs shown; the commit's detail lists them all.
QList<QRect> badgeRects(const QRect& rect, const QList<VLGitCommitRefDecorator>& refs,
                        const VLCommitHistoryViewStyles& styles, QRect* more = nullptr)
{
    const QFontMetrics metrics(styles.detailFont);
    const int badgeHeight = metrics.height() + 2;
    const int y = rect.center().y() - badgeHeight / 2;
    // At most half the row goes to badges; the subject keeps the rest.
    const int end = rect.left() + rect.width() / 2;
    int x = rect.left();
    QList<QRect> rects;
    for (const VLGitCommitRefDecorator& ref : refs) {
        const int width = metrics.horizontalAdvance(badgeTitle(rect, ref, metrics)) + 10;
        if (x + width > end)
            break;
        rects.append(QRect(x, y, width, badgeHeight));
        x += width + 4;
    }
    if (rects.size() == refs.size())
        return rects;
    const auto moreWidth = [&] {
        return metrics.horizontalAdvance(moreRefsTitle(refs.size() - rects.size())) + 10;
    };
    while (!rects.isEmpty() && rects.last().right() + 1 + 4 + moreWidth() > end)
        rects.removeLast();
    const int left = rects.isEmpty() ? rect.left() : rects.last().right() + 1 + 4;
    if (more && left + moreWidth() <= end)
        *more = QRect(left, y, moreWidth(), badgeHeight);
    return rects;
}

// Draws the badges from the left edge of `rect`; answers the x after the last one.
// On a selected row a badge keeps the list's own ground under its tint, so that its text reads as
// on any other row whatever the selection's colour.
int paintBadges(QPainter& painter, const QRect& rect, const QList<VLGitCommitRefDecorator>& refs,
                const std::optional<QColor>& selectedGround, const VLCommitHistoryViewStyles& styles)
{
    painter.setFont(styles.detailFont);
    const QFontMetrics metrics(styles.detailFont);
    QRect more;
    const QList<QRect> rects = badgeRects(rect, refs, styles, &more);
    const auto paintBadge = [&](const QRectF& badge, const QColor& color, const QString& title) {
        painter.setPen(QPen(color, 1.0));
        if (selectedGround) {
            painter.setBrush(*selectedGround);
            painter.drawRoundedRect(badge.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        }
        painter.setBrush(VLCommitHistoryViewStyles::badgeBackgroundColor(color));
        painter.drawRoundedRect(badge.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter.setPen(styles.textColor);
        painter.drawText(badge, Qt::AlignCenter, title);
    };
    for (qsizetype index = 0; index < rects.size(); ++index)
        paintBadge(rects[index], styles.badgeColorForRef(refs[index]),
                   badgeTitle(rect, refs[index], metrics));
    if (!more.isNull()) {
        paintBadge(more, styles.secondaryTextColor, moreRefsTitle(refs.size() - rects.size()));
        return more.right() + 1 + 4;
    }
    return rects.isEmpty() ? rect.left() : rects.last().right() + 1 + 4;
}

struct RowRects {
    QRect subject;
    QRect author;
    QRect date;
    QRect hash;
};

// Where a commit row's texts go once its graph took its columns.
RowRects rowRects(const QRect& rowRect, const VLHistoryCommitItem& item, int graphColumnCount,
                  VLHistoryCommitListCellView::Size size, const VLCommitHistoryViewStyles& styles)
{
    QRect rect = rowRect.adjusted(Padding, 0, -Padding, 0);
    if (item.hasGraph())
        rect.setLeft(rect.left() + graphColumnCount * styles.columnWidth + Padding);
    const int right = rect.right();
    // A medium row: the subject line over the detail line, each half of the row.
    const bool isSmall = size == VLHistoryCommitListCellView::Size::Small;
    const QRect detailLine =
        isSmall ? rect : QRect(rect.left(), rect.center().y(), rect.width(), rect.height() / 2);
    const QRect subjectLine =
        isSmall ? rect : QRect(rect.left(), rect.top(), rect.width(), rect.height() / 2);
    // A row narrower than the hash's place gives it what there is, so that it never reaches past
    // the row's start.
    const int hashWidth = std::min(VLHistoryCommitListCellView::HashWidth, std::max(0, rect.width()));
    const int dateWidth = VLHistoryCommitListCellView::DateWidth;
    const int authorWidth = VLHistoryCommitListCellView::AuthorWidth;
    const QRect hashRect(right - hashWidth + 1, detailLine.top(), hashWidth, detailLine.height());
    QRect dateRect(hashRect.left() - Padding - dateWidth, detailLine.top(), dateWidth, detailLine.height());
    QRect authorRect(dateRect.left() - Padding - authorWidth, detailLine.top(), authorWidth,
                     detailLine.height());
    if (!isSmall) {
        authorRect = QRect(detailLine.left(), detailLine.top(),
                           std::max(0, dateRect.left() - Padding - detailLine.left()), detailLine.height());
        dateRect.moveLeft(hashRect.left() - Padding - dateWidth);
    }
    const int subjectRight = isSmall ? authorRect.left() - Padding : right;
    const QRect subjectRect(subjectLine.left(), subjectLine.top(),
                            std::max(0, subjectRight - subjectLine.left()), subjectLine.height());
    return {subjectRect, authorRect, dateRect, hashRect};
}
QRect markRectInSubject(const QRect& subjectRect)
{
    return QRect(subjectRect.right() - SignatureMarkWidth + 1, subjectRect.top(), SignatureMarkWidth,
                 subjectRect.height());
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
                                        const std::optional<VLGPGSignature>& markedSignature,
                                        const VLCommitHistoryViewStyles& styles)
{
    const VLGitCommit& commit = item.commit();
    const bool selected = option.state & QStyle::State_Selected;
    // A commit still to be pulled is not in the branch yet: its texts are dimmed.
    const QColor textColor = selected          ? option.palette.color(QPalette::HighlightedText)
                             : item.isBehind() ? styles.secondaryTextColor
                                               : styles.textColor;
    const QColor secondaryColor = selected ? textColor : styles.secondaryTextColor;
    painter.save();
    if (const std::optional<ZODivCommitGraphLines> lines = item.graphLines()) {
        const QRect rect = option.rect.adjusted(Padding, 0, -Padding, 0);
        VLHistoryCommitListGraphPainter::paint(painter,
                                               QRect(rect.left(), option.rect.top(),
                                                     graphColumnCount * styles.columnWidth,
                                                     option.rect.height()),
                                               *lines, commit.isMergeCommit(), styles,
                                               // The lanes' colours are the selection's kind of blue.
                                               selected ? std::optional(textColor) : std::nullopt);
    }
    const RowRects rects = rowRects(option.rect, item, graphColumnCount, size, styles);
    QRect subjectRect = rects.subject;
    const QRect& authorRect = rects.author;
    const QRect& dateRect = rects.date;
    const QRect& hashRect = rects.hash;

    const int badgesEnd = paintBadges(painter, subjectRect, commit.refs(),
                    selected ? std::optional(option.palette.color(QPalette::Base)) : std::nullopt, styles);
    subjectRect.setLeft(badgesEnd);
    if (item.isAhead() || item.isBehind()) {
        const QRect markRect(subjectRect.left(), subjectRect.top(), TrackingMarkWidth, subjectRect.height());
        QIcon mark = VLImages::imageNamed(item.isAhead() ? QStringLiteral("history_commit_icon_unpushed")
                                                         : QStringLiteral("history_commit_icon_unpulled"));
        // The mark's blue would vanish on the selection's: there it takes the selected text's colour.
        if (selected)
            mark = QIcon(VLRoundSelectionDrawer::pixmapOnSelection(mark, mark.actualSize(markRect.size()),
                                                                   painter.device()->devicePixelRatioF()));
        mark.paint(&painter, markRect, Qt::AlignCenter);
        subjectRect.setLeft(markRect.right() + 1 + Padding / 2);
    }
    if (markedSignature) {
        const QRect markRect = markRectInSubject(subjectRect);
        VLGPGSignatureImages::statusIndicatorImageForSignature(*markedSignature)
            .paint(&painter, markRect, Qt::AlignCenter, selected ? QIcon::Selected : QIcon::Normal);
        subjectRect.setRight(markRect.left() - 1);
    }
    painter.setFont(styles.subjectFont);
    painter.setPen(textColor);
    const QFontMetrics subjectMetrics(styles.subjectFont);
    painter.drawText(subjectRect, Qt::AlignVCenter | Qt::AlignLeft,
                     subjectMetrics.elidedText(VLSingleLineText::fromText(commit.subject()), Qt::ElideRight,
                                               subjectRect.width()));

    painter.setFont(styles.detailFont);
    painter.setPen(secondaryColor);
    const QFontMetrics detailMetrics(styles.detailFont);
    const QString author = VLSingleLineText::fromText(
        commit.author().name().value_or(commit.author().email().value_or(QString())));
    painter.drawText(authorRect, Qt::AlignVCenter | Qt::AlignLeft,
                     detailMetrics.elidedText(author, Qt::ElideRight, authorRect.width()));
    const QString date = VLGitViewHelpers::localizedStringValueFromDate(
        commit.committerDate().toLocalTime(), VLGitViewHelpers::userDateFormatStyle(), false);
    painter.drawText(dateRect, Qt::AlignVCenter | Qt::AlignLeft,
                     detailMetrics.elidedText(date, Qt::ElideRight, dateRect.width()));
    painter.setFont(styles.hashFont);
    painter.drawText(hashRect, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(styles.hashFont).elidedText(commit.shortCommitHash(), Qt::ElideRight,
                                                              hashRect.width()));
    painter.restore();
}

std::optional<VLHistoryCommitListCellView::RefBadge>
VLHistoryCommitListCellView::refBadgeAtPoint(const QRect& rowRect, const VLHistoryCommitItem& item,
                                             int graphColumnCount, Size size,
                                             const VLCommitHistoryViewStyles& styles, const QPoint& point)
{
    const QList<VLGitCommitRefDecorator>& refs = item.commit().refs();
    const QList<QRect> rects =
        badgeRects(rowRects(rowRect, item, graphColumnCount, size, styles).subject, refs, styles);
    for (qsizetype index = 0; index < rects.size(); ++index) {
        if (rects[index].contains(point))
            return RefBadge{refs[index], rects[index]};
    }
    return std::nullopt;
}

QRect VLHistoryCommitListCellView::signatureMarkRect(const QRect& rowRect, const VLHistoryCommitItem& item,
                                                     int graphColumnCount, Size size,
                                                     const VLCommitHistoryViewStyles& styles)
{
    return markRectInSubject(rowRects(rowRect, item, graphColumnCount, size, styles).subject);
}
