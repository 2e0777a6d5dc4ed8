#pragma once

#include <QClipboard>
#include <QLabel>

class VLGitCommit;

// The full message of a commit, as selectable plain text. A word too long for any pane (a long
// URL) is shown with break opportunities so that it wraps; what is copied is the message as written.
class VLHistoryCommitMessageCellView : public QLabel {
    Q_OBJECT
public:
    explicit VLHistoryCommitMessageCellView(QWidget* parent = nullptr);
    void setCommit(const VLGitCommit& commit);
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void copySelection(QClipboard::Mode mode) const;
};
