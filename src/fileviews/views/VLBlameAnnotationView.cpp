#include "VLBlameAnnotationView.h"

#include "VLBlameViewStyles.h"
#include "VLGitViewHelpers.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr int HorizontalInset = 8;
} // namespace

VLBlameAnnotationView::VLBlameAnnotationView(QWidget* parent)
    : VLBlobColumnView(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setMinimumWidth(220);
    setUsesBlameStyles(true);
}

const ZODivBlameCommit* VLBlameAnnotationView::commitOfGroup(qsizetype groupIndex) const
{
    if (groupIndex < 0 || groupIndex >= groups().size() || !m_commitLookup)
        return nullptr;
    return m_commitLookup(groups()[groupIndex].commitHash);
}

QString VLBlameAnnotationView::annotationText(qsizetype groupIndex) const
{
    const ZODivBlameCommit* commit = commitOfGroup(groupIndex);
    return commit ? annotationTextWithAuthor(*commit, commit->authorName, commit->summary) : QString();
}

QString VLBlameAnnotationView::annotationTextWithAuthor(const ZODivBlameCommit& commit, const QString& author,
                                                        const QString& summary)
{
    // How long ago, whatever the date preference: the column is read for the age of each run.
    const QString age = VLGitViewHelpers::localizedStringValueFromDate(
        commit.committerDate.toLocalTime(), VLGitViewHelpers::DateFormatStyle::Relative, true);
    // Where a shallow clone's history stops, the commit's lines may be anybody's older work: its
    // author and subject would claim them. Short enough for the column: the popover says why.
    if (commit.isBoundary)
        return QStringLiteral("Earlier history  %1 or earlier").arg(age);
    // git names lines changed in the working copy after a commit of null hash, dated when it
    // blamed them, with a subject of its own making ("Version of a.txt from a.txt"): neither says
    // anything of the lines.
    if (std::all_of(commit.commitHash.cbegin(), commit.commitHash.cend(),
                    [](QChar digit) { return digit == QLatin1Char('0'); }))
        return QStringLiteral("%1  only in the working copy").arg(author);
    return QStringLiteral("%1  %2  %3").arg(author, age, summary);
}

QString VLBlameAnnotationView::fittedAnnotationText(qsizetype groupIndex, int width) const
{
    const ZODivBlameCommit* commit = commitOfGroup(groupIndex);
    if (!commit)
        return {};
    // A long name gives way first, so that how long ago and what the commit did still show.
    const QFontMetrics metrics = fontMetrics();
    const QString author = metrics.elidedText(commit->authorName, Qt::ElideRight, width * 2 / 5);
    // The name and the subject each run in their own direction, isolated from the age between
    // them (first-strong isolate … pop directional isolate): a right-to-left name drew the age's
    // number on its far side ("3 דוד כהן years ago").
    const auto isolated = [](const QString& text) { return QChar(0x2068) + text + QChar(0x2069); };
    return metrics.elidedText(annotationTextWithAuthor(*commit, isolated(author), isolated(commit->summary)),
                              Qt::ElideRight, width);
}

QRect VLBlameAnnotationView::rectOfGroup(qsizetype groupIndex) const
{
    if (groupIndex < 0 || groupIndex >= groups().size())
        return {};
    const ZODivBlameGroup& group = groups()[groupIndex];
    const int height = lineHeight();
    return QRect(0, int(group.finalLineNumber - 1) * height - verticalScrollBar()->value(),
                 viewport()->width(), int(group.numberOfLines) * height);
}

QColor VLBlameAnnotationView::backgroundColor() const
{
    return blameStyles().blobAnnotationBackgroundColor;
}

QColor VLBlameAnnotationView::textColor() const
{
    return blameStyles().annotationTextColor;
}

void VLBlameAnnotationView::paintRows(QPainter& painter, qsizetype firstLine, qsizetype lastLine, int)
{
    const int height = lineHeight();
    qsizetype index = -1;
    for (qsizetype line = firstLine; line <= lastLine; ++line) {
        const qsizetype group = groupIndexOfLine(line);
        if (group < 0 || group == index)
            continue;
        index = group;
        const QRect row = rectOfGroup(group);
        if (group == m_selectedGroupIndex)
            painter.fillRect(row, blameStyles().selectedAnnotationBackgroundColor);
        painter.setPen(blameStyles().blobAnnotationBorderColor);
        painter.drawLine(row.bottomLeft(), row.bottomRight());
        // The text stands on the run's first line, where the eye meets it.
        const QRect firstRow(row.left() + HorizontalInset, row.top(), row.width() - 2 * HorizontalInset,
                             height);
        painter.setPen(group == m_selectedGroupIndex ? blameStyles().selectedAnnotationTextColor
                                                     : textColor());
        painter.drawText(firstRow, Qt::AlignLeft | Qt::AlignVCenter,
                         fittedAnnotationText(group, firstRow.width()));
    }
}

void VLBlameAnnotationView::clearSelection()
{
    m_selectedGroupIndex = -1;
    viewport()->update();
}

void VLBlameAnnotationView::mousePressEvent(QMouseEvent* event)
{
    const qsizetype line = lineAtPoint(event->position().toPoint());
    const qsizetype group = line < 0 ? -1 : groupIndexOfLine(line);
    if (group < 0)
        return VLBlobColumnView::mousePressEvent(event);
    m_selectedGroupIndex = group;
    viewport()->update();
    Q_EMIT groupClicked(group);
}

void VLBlameAnnotationView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const qsizetype line = lineAtPoint(event->position().toPoint());
    const qsizetype group = line < 0 ? -1 : groupIndexOfLine(line);
    if (group >= 0)
        Q_EMIT groupDoubleClicked(group);
}
