#pragma once

#include <QWidget>
#include <memory>

class QLabel;
class VLGitChangesetEntry;

// A changed file's row: its status word and its path ("old → new" for a rename).
class VLHistoryCommitChangesetItemCellView : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowHeight = 30;

    explicit VLHistoryCommitChangesetItemCellView(QWidget* parent = nullptr);

    void setChangesetEntry(const std::shared_ptr<const VLGitChangesetEntry>& entry);
    QString filePathText() const;

    static QString filePathTextForEntry(const VLGitChangesetEntry& entry);

private:
    QLabel* m_statusLabel = nullptr;
    QLabel* m_pathLabel = nullptr;
};
