#pragma once

#include <QLabel>

class VLGitCommit;

// The full message of a commit, as selectable plain text.
class VLHistoryCommitMessageCellView : public QLabel {
    Q_OBJECT
public:
    explicit VLHistoryCommitMessageCellView(QWidget* parent = nullptr);
    void setCommit(const VLGitCommit& commit);
    QSize sizeHint() const override;
};
