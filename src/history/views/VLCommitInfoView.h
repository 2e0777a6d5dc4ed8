#pragma once

#include "VLGitCommit.h"

#include <QFrame>

class QScrollArea;
class VLCommitInfoContentView;

// The commit info header on a plain background: as tall as its content up to 200 points, then it
// scrolls. Another commit rebuilds the content; the same one again changes nothing.
class VLCommitInfoView : public QFrame {
    Q_OBJECT
public:
    static constexpr int maximumHeight = 200;

    explicit VLCommitInfoView(QWidget* parent = nullptr);

    const VLGitCommit& commit() const { return m_commit; }
    void setCommit(const VLGitCommit& commit);
    VLCommitInfoContentView* contentView() const { return m_contentView; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateHeight();

    VLGitCommit m_commit;
    QScrollArea* m_scrollArea = nullptr;
    VLCommitInfoContentView* m_contentView = nullptr;
};
