#pragma once

#include "KDSheet.h"
#include "VLGitActionPresenting.h"

#include <QMessageBox>
#include <functional>
#include <memory>
#include <vector>

class KDWindowController;
class QWidget;
class VLDialogueViewController;

// Shows the action controller's questions and errors as sheets on the repository's window and
// keeps every dialogue alive while its sheet runs. Errors are plain alerts until the error
// controllers take them over. Main thread only.
class VLGitActionSheetPresenter : public VLGitActionPresenting {
public:
    // The repository's window, or for none the application's main window; may answer null.
    using WindowProvider = std::function<QWidget*(const std::shared_ptr<VLGitRepository>& repository)>;

    explicit VLGitActionSheetPresenter(WindowProvider windowProvider = {});
    ~VLGitActionSheetPresenter() override;

    QWidget* repositoryWindow(const std::shared_ptr<VLGitRepository>& repository) const;
    // Without a window nothing is shown and the handler is not called.
    void presentViewControllerAsSheet(const std::shared_ptr<VLGitRepository>& repository,
                                      std::unique_ptr<VLDialogueViewController> viewController,
                                      std::function<void(int response)> completionHandler);
    void presentAlertAsSheet(const std::shared_ptr<VLGitRepository>& repository,
                             std::unique_ptr<QMessageBox> alert,
                             std::function<void(int response)> completionHandler,
                             KDSheetTurn turn = KDSheetTurn::Now);
    std::size_t numberOfActiveDialogues() const { return m_activeDialogues.size() + m_activeAlerts.size(); }

    bool hasRepositoryWindow(const std::shared_ptr<VLGitRepository>& repository) const override;
    void askToStashChanges(const std::shared_ptr<VLGitRepository>& repository, bool canReapplyChanges,
                           StashAnswer answer) override;
    void askToUpdateSubmodules(const std::shared_ptr<VLGitRepository>& repository,
                               const QStringList& updatedPaths, const QStringList& trashedPaths,
                               Answer answer) override;
    void presentGitError(const std::shared_ptr<VLGitRepository>& repository, const ErrorPtr& error) override;
    void presentError(const std::shared_ptr<VLGitRepository>& repository, const ErrorPtr& error) override;

private:
    WindowProvider m_windowProvider;
    std::vector<std::shared_ptr<KDWindowController>> m_activeDialogues;
    std::vector<std::shared_ptr<QMessageBox>> m_activeAlerts;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
