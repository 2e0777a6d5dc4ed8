/*
 * Shows a line of text about the changed files beside a button for expanding or collapsing them.
 * The view keeps the last summary, so a change of the search filter can rebuild the text without
 * the counts being passed again. The text is built in two steps: the files first, then the parent
 * they are compared with. The expanded state is not stored here; the caller passes it in, and only
 * the button title changes.
 */
#include "VLHistoryCommitChangesetHeaderCellView.h"

#include "VLElidingLabel.h"

#include <QHBoxLayout>
#include <QPushButton>

VLHistoryCommitChangesetHeaderCellView::VLHistoryCommitChangesetHeaderCellView(QWidget* parent)
    : QWidget(parent)
    , m_summaryLabel(new VLElidingLabel(this))
    , m_expandButton(new QPushButton(expandButtonTitle(false), this))
{
    setObjectName(QStringLiteral("changesetHeaderCell"));
    m_expandButton->setObjectName(QStringLiteral("expandAllButton"));
    m_expandButton->setFlat(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    // The label takes the spare width, so the button keeps its own size and the text gives way in
    // a narrow view.
    layout->addWidget(m_summaryLabel, 1);
    layout->addWidget(m_expandButton);
}

void VLHistoryCommitChangesetHeaderCellView::setChangesetSummary(const VLHistoryCommitChangesetSummary& summary)
{
    // Replaces the shown count and the search pattern as well, so a summary set while a filter is
    // active has to carry them, or setFilesShown has to follow.
    m_summary = summary;
    m_summaryLabel->setText(changesetSummaryText(m_summary));
}

void VLHistoryCommitChangesetHeaderCellView::setFilesShown(quint64 shown, const QString& searchFilePattern)
{
    // Only the two filter fields change; the totals from the last setChangesetSummary stay.
    m_summary.numberOfFilesShown = shown;
    m_summary.searchFilePattern = searchFilePattern;
    m_summaryLabel->setText(changesetSummaryText(m_summary));
}

void VLHistoryCommitChangesetHeaderCellView::setAllItemsExpanded(bool expanded)
{
    m_expandButton->setText(expandButtonTitle(expanded));
}

void VLHistoryCommitChangesetHeaderCellView::setHasChangesetItems(bool hasItems)
{
    m_expandButton->setVisible(hasItems);
}

QString VLHistoryCommitChangesetHeaderCellView::changesetSummaryText(const VLHistoryCommitChangesetSummary& summary)
{
    const QString files = changedFilesText(summary);
    // A named parent takes precedence over the comparison with every parent. Both texts go into
    // one arg() call because the files text may contain a search pattern such as "%2", which a
    // second call would replace. The hash is cut to seven characters, so "0123456789" reads
    // "0123456".
    if (!summary.comparedParentHash.isEmpty())
        return tr("%1 against the first parent %2").arg(files, summary.comparedParentHash.left(7));
    return summary.comparesEveryParent ? tr("%1 against every parent").arg(files) : files;
}

QString
VLHistoryCommitChangesetHeaderCellView::changedFilesText(const VLHistoryCommitChangesetSummary& summary)
{
    // Used only when the filter hides something: 2 of 5 files gets this text, while a pattern that
    // matches all 5 falls through to the plain counts. Line counts are left out here, as the
    // totals would include the hidden files. The pattern is filled in last, so a "%1" typed in the
    // search is not taken for a placeholder.
    if (!summary.searchFilePattern.isEmpty() && summary.numberOfFilesShown < summary.numberOfChangedFiles)
        return summary.numberOfChangedFiles == 1 ? tr("Showing %1 of 1 changed file matching “%2”")
                                                       .arg(summary.numberOfFilesShown)
                                                       .arg(summary.searchFilePattern)
                                                 : tr("Showing %1 of %2 changed files matching “%3”")
                                                       .arg(summary.numberOfFilesShown)
                                                       .arg(summary.numberOfChangedFiles)
                                                       .arg(summary.searchFilePattern);
    // Binary files have no lines to count: a text file turned into a picture read "0 additions and
    // 0 deletions" as if nothing had changed.
    if (summary.numberOfBinaryFiles > 0 && summary.numberOfBinaryFiles == summary.numberOfChangedFiles)
        return summary.numberOfChangedFiles == 1
                   ? tr("Showing 1 changed binary file")
                   : tr("Showing %1 changed binary files").arg(summary.numberOfChangedFiles);
    // No files at all also ends up here, because the binary case above asks for more than zero;
    // otherwise 0 binary of 0 changed would count as all binary.
    auto files = summary.numberOfChangedFiles == 1
                     ? tr("Showing 1 changed file")
                     : tr("Showing %1 changed files").arg(summary.numberOfChangedFiles);
    if (summary.numberOfBinaryFiles > 0)
        files += tr(" (%1 binary)").arg(summary.numberOfBinaryFiles);
    const auto added = summary.numberOfLinesAdded == 1 ? tr("with 1 addition")
                                                       : tr("with %1 additions").arg(summary.numberOfLinesAdded);
    const auto deleted = summary.numberOfLinesDeleted == 1 ? tr("and 1 deletion")
                                                           : tr("and %1 deletions").arg(summary.numberOfLinesDeleted);
    // Three files, one of them binary, with 1 line added and none deleted, give "Showing 3 changed
    // files (1 binary) with 1 addition and 0 deletions".
    return QStringList{files, added, deleted}.join(QChar::Space);
}

QString VLHistoryCommitChangesetHeaderCellView::expandButtonTitle(bool allItemsExpanded)
{
    // The title names the change on offer, not the present state, so expanded items give "Collapse
    // All".
    return allItemsExpanded ? tr("Collapse All") : tr("Expand All");
}
