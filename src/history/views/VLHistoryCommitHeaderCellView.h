#pragma once

#include "VLGitCommit.h"

#include <QWidget>

class QGridLayout;

// The header row of a commit's detail: its label and value grid (people, dates, refs, hashes,
// signature), values selectable.
class VLHistoryCommitHeaderCellView : public QWidget {
    Q_OBJECT
public:
    explicit VLHistoryCommitHeaderCellView(QWidget* parent = nullptr);

    void setCommit(const VLGitCommit& commit);
    const VLGitCommit& commit() const { return m_commit; }

private:
    VLGitCommit m_commit;
    QGridLayout* m_grid = nullptr;
};
