#pragma once

#include "VLViewController.h"

#include <memory>

class QLabel;
class QPushButton;
class VLBookmark;
class VLBookmarksController;

// The right pane for one repository bookmark: its name, folder and state, and buttons to open it.
class VLBookmarksDetailViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLBookmarksDetailViewController(VLBookmarksController& bookmarkController,
                                             QObject* parent = nullptr);

    const std::shared_ptr<VLBookmark>& bookmark() const { return m_bookmark; }
    void setBookmark(const std::shared_ptr<VLBookmark>& bookmark);
    // What the pane says about the repository's state ("Repository not found" and the like).
    QString stateText() const;

protected:
    QWidget* loadView() override;
    void updateViewComponents() override;

private:
    VLBookmarksController& m_bookmarkController;
    std::shared_ptr<VLBookmark> m_bookmark;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_pathLabel = nullptr;
    QLabel* m_stateLabel = nullptr;
    QPushButton* m_openButton = nullptr;
    QPushButton* m_revealButton = nullptr;
    QPushButton* m_terminalButton = nullptr;
};
