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
    layout->addWidget(m_summaryLabel, 1);
    layout->addWidget(m_expandButton);
}

void VLHistoryCommitChangesetHeaderCellView::setChangesetSummary(const VLHistoryCommitChangesetSummary& summary)
{
    m_summaryLabel->setText(changesetSummaryText(summary));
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
    const auto files = summary.numberOfChangedFiles == 1 ? tr("Showing 1 changed file")
                                                         : tr("Showing %1 changed files").arg(summary.numberOfChangedFiles);
    const auto added = summary.numberOfLinesAdded == 1 ? tr("with 1 addition")
                                                       : tr("with %1 additions").arg(summary.numberOfLinesAdded);
    const auto deleted = summary.numberOfLinesDeleted == 1 ? tr("and 1 deletion")
                                                           : tr("and %1 deletions").arg(summary.numberOfLinesDeleted);
    return QStringList{files, added, deleted}.join(QChar::Space);
}

QString VLHistoryCommitChangesetHeaderCellView::expandButtonTitle(bool allItemsExpanded)
{
    return allItemsExpanded ? tr("Collapse All") : tr("Expand All");
}
