#pragma once

#include "NotificationCenter.h"
#include "VLViewController.h"

#include <memory>

class QLabel;
class VLElidingLabel;
class QWidget;
class VLBookmark;
class VLBookmarksController;
class VLBookmarksRepositoryViewController;
class VLGitRepository;

// What the detail pane shows below its header.
enum class VLBookmarksDetailContentViewType : qint64 { Empty = 0, Repository = 1, CloneProgress = 2 };

// The right pane for one repository bookmark: a header with the bookmark's title over the
// repository view of its repository, the clone's progress while it is being cloned, or an empty
// view without one. The content is swapped only
// when its type changes.
class VLBookmarksDetailViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLBookmarksDetailViewController(VLBookmarksController& bookmarkController,
                                             QObject* parent = nullptr);
    ~VLBookmarksDetailViewController() override;

    const std::shared_ptr<VLBookmark>& bookmark() const { return m_bookmark; }
    void setBookmark(const std::shared_ptr<VLBookmark>& bookmark);
    // The bookmark's name, its repository's name without one, "No Bookmark Selected" without a
    // bookmark.
    QString bookmarkTitle() const;
    VLBookmarksDetailContentViewType contentViewType() const { return m_contentViewType; }
    VLBookmarksRepositoryViewController& repositoryViewController() const
    {
        return *m_repositoryViewController;
    }

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void prepareForUpdate() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void swapContent();

    std::shared_ptr<VLBookmark> m_bookmark;
    std::unique_ptr<VLBookmarksRepositoryViewController> m_repositoryViewController;
    VLBookmarksDetailContentViewType m_contentViewType = VLBookmarksDetailContentViewType::Empty;
    QLabel* m_iconLabel = nullptr;
    VLElidingLabel* m_titleLabel = nullptr;
    QWidget* m_contentView = nullptr;
    QWidget* m_emptyView = nullptr;
    std::unique_ptr<VLViewController> m_cloneProgressViewController;
    std::weak_ptr<VLGitRepository> m_cloneProgressRepository;
    ObserverToken m_cloneActivitiesObserver;
};
