#pragma once

#include "VLNavigationComponent.h"
#include "VLRepositoryBaseViewController.h"

class VLEmptyViewController;

// The page of a repository whose folder is no longer a usable Git repository: it looks again when
// shown, when its window becomes main without a sheet and on "Refresh", and "Close" leaves for
// the repositories manager.
class VLInvalidRepositoryViewController : public VLRepositoryBaseViewController,
                                          public VLNavigationComponent {
    Q_OBJECT
public:
    explicit VLInvalidRepositoryViewController(std::shared_ptr<VLGitRepository> repository,
                                               QObject* parent = nullptr);
    ~VLInvalidRepositoryViewController() override;

    QString navigationIdentifier() const override { return QStringLiteral("mainView.Repository"); }
    // None: the page is not a place to come back to.
    QUrl navigationURL() const override { return {}; }
    std::optional<QList<VLNavigationPathComponent>> navigationPathComponents() const override;

    VLEmptyViewController& emptyViewController() { return *m_emptyViewController; }
    void reload();
    void closeRepository();

    void windowDidBecomeMain(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    void showWhyTheRepositoryDoesNotOpen();

    std::unique_ptr<VLEmptyViewController> m_emptyViewController;
};
