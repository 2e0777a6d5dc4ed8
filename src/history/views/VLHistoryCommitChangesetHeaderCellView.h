#pragma once

#include "VLHistoryCommitChangesetSummary.h"

#include <QWidget>

class VLElidingLabel;
class QPushButton;

// The changeset summary row: how many files and lines changed, and Expand All / Collapse All.
class VLHistoryCommitChangesetHeaderCellView : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowHeight = 32;

    explicit VLHistoryCommitChangesetHeaderCellView(QWidget* parent = nullptr);

    void setChangesetSummary(const VLHistoryCommitChangesetSummary& summary);
    // How many of the files the search (empty for none) leaves shown.
    void setFilesShown(quint64 shown, const QString& searchFilePattern);
    void setAllItemsExpanded(bool expanded);
    void setHasChangesetItems(bool hasItems);
    QPushButton* expandButton() const { return m_expandButton; }

    static QString changesetSummaryText(const VLHistoryCommitChangesetSummary& summary);
    static QString expandButtonTitle(bool allItemsExpanded);

private:
    static QString changedFilesText(const VLHistoryCommitChangesetSummary& summary);

    VLHistoryCommitChangesetSummary m_summary;
    VLElidingLabel* m_summaryLabel = nullptr;
    QPushButton* m_expandButton = nullptr;
};
