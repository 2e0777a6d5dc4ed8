#pragma once

#include <QLabel>

// The row that waits for a commit's changes or a file's diff, or says why they did not come.
class VLHistoryCommitChangesetLoadingCellView : public QLabel {
    Q_OBJECT
public:
    static constexpr int rowHeight = 32;

    // An empty reason shows that loading goes on.
    explicit VLHistoryCommitChangesetLoadingCellView(const QString& failureReason, QWidget* parent = nullptr);
    bool showsFailure() const { return m_showsFailure; }

private:
    bool m_showsFailure;
};
