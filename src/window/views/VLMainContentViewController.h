#pragma once

#include "VLViewController.h"

#include <QList>
#include <memory>

class QVBoxLayout;
class VLGitRepository;
class VLMainContentViewControllerDelegate;
class VLMainTouchBarController;
class VLMainWindowNavigationBarViewController;
class VLNavigableViewController;
class VLRepositoryContainerViewController;
class VLRepositoryViewController;

// What a main window shows, with the given numbers.
enum class VLMainContentType : qint64 { None = 0, Repository = 1, Bookmarks = 2, Services = 3 };

// The content of a main window under its navigation bar: a repository (through its container), the
// repositories manager or the services. Containers of the 15 repositories shown last are kept, so
// that coming back finds a repository's views as they were. Main thread only.
class VLMainContentViewController : public VLViewController {
    Q_OBJECT
public:
    static constexpr qsizetype RepositoryContainerCacheLimit = 15;

    explicit VLMainContentViewController(QObject* parent = nullptr);
    ~VLMainContentViewController() override;

    void setDelegate(VLMainContentViewControllerDelegate* delegate) { m_delegate = delegate; }
    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    VLMainContentType currentContentType() const { return m_currentContentType; }
    bool showsRepository() const { return m_currentContentType == VLMainContentType::Repository; }
    VLRepositoryContainerViewController* repositoryContainerViewController() const
    {
        return m_repositoryContainer;
    }
    VLRepositoryViewController* repositoryViewController() const;
    VLViewController* currentViewController() const { return m_currentViewController; }
    VLMainWindowNavigationBarViewController& navigationBarViewController();
    // The window's bar: the place of the shown content's bar.
    VLMainTouchBarController& touchBarController();
    // The containers kept, newest first.
    QList<VLRepositoryContainerViewController*> cachedRepositoryContainers() const;

    void showServices();
    // "mainView.Services.Account.Repositories", ".PublicKeys" or ".Info" of the account.
    void showServicesPageForAccount(const QString& navigationIdentifier, const QString& accountUUID);
    void showBookmarks();
    void showBookmarkWithID(const QString& bookmarkIdentifier);
    void showRepository(const std::shared_ptr<VLGitRepository>& repository);
    // Nothing when no record has the UUID.
    void showRepositoryWithUUID(const QString& repositoryUUID);
    // Shows the repository, then the view in its repository view; with no such record the view of
    // the repository shown last, if any.
    void showInRepositoryWithUUID(const QString& repositoryUUID,
                                  const std::function<void(VLRepositoryViewController&)>& show);

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;

private:
    void displayViewController(VLViewController* viewController);
    VLNavigableViewController&
    placeholderViewController(std::unique_ptr<VLNavigableViewController>& controller,
                              const QString& navigationIdentifier);
    void setContent(VLMainContentType type, const std::shared_ptr<VLGitRepository>& repository,
                    bool tellDelegate);

    VLMainContentViewControllerDelegate* m_delegate = nullptr;
    std::shared_ptr<VLGitRepository> m_repository;
    VLMainContentType m_currentContentType = VLMainContentType::None;
    std::unique_ptr<VLMainWindowNavigationBarViewController> m_navigationBarViewController;
    std::unique_ptr<VLMainTouchBarController> m_touchBarController;
    std::unique_ptr<VLNavigableViewController> m_bookmarksViewController;
    std::unique_ptr<VLNavigableViewController> m_servicesViewController;
    // Newest first; the shown one is never dropped.
    std::vector<std::pair<QString, std::unique_ptr<VLRepositoryContainerViewController>>>
        m_repositoryContainers;
    VLRepositoryContainerViewController* m_repositoryContainer = nullptr;
    VLViewController* m_currentViewController = nullptr;
    QWidget* m_mainContentContainerView = nullptr;
};
