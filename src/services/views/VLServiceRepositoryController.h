#pragma once

#include "Error.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class VLActionManager;
class VLDialogueWindowController;
class VLServiceAccount;
class VLServiceRepository;
struct VLServiceRepositoryCreationInfo;

// The repository commands of one account in the services window. An organisation's repositories
// are fetched through the user account it is reached by; after a reload of a GitHub or GitHub
// Enterprise account, each fork whose parent is not known yet is fetched alone, as only that
// answer names the parent. The last reload's failure is kept until
// a reload succeeds, for the page to show. Create Repository opens the account's create dialogue
// as a sheet on the window and creates what it hands back in the owner chosen there; a failed
// creation is an alert on the window, after which the sheet comes back with what was typed (not
// after one whose answer was lost, which the reloaded list shows). Main thread only.
class VLServiceRepositoryController {
public:
    explicit VLServiceRepositoryController(std::shared_ptr<VLServiceAccount> account,
                                           VLActionManager* actionManager = nullptr);
    ~VLServiceRepositoryController();

    const std::shared_ptr<VLServiceAccount>& serviceAccount() const { return m_serviceAccount; }
    QWidget* window() const { return m_window; }
    void setWindow(QWidget* window) { m_window = window; }
    const ErrorPtr& lastReloadError() const { return m_lastReloadError; }
    bool isReloading() const { return m_reloading; }

    // The handler runs once the reload has ended, with its error (the forks' own fetches may still
    // run).
    void reload(std::function<void(const ErrorPtr&)> completion = {});
    // Fetches the repository again; a failure is not shown.
    void reloadRepository(const std::shared_ptr<VLServiceRepository>& repository);
    // Opens the create dialogue of the account's service; nothing for a custom server.
    void createRepository();
    // The handler runs once the creation has ended, with its error, after the alert was shown.
    void createServiceRepository(const VLServiceRepositoryCreationInfo& creationInfo,
                                 const std::shared_ptr<VLServiceAccount>& owner,
                                 std::function<void(const ErrorPtr&)> completion = {});
    // The create dialogue shown now, for tests.
    const std::shared_ptr<VLDialogueWindowController>& dialogueWindowController() const
    {
        return m_dialogueWindowController;
    }

private:
    void updateForkedGitHubRepositoriesIfNeeded();
    // The form starts with the input and owner given.
    void createRepository(const VLServiceRepositoryCreationInfo& input,
                          const std::shared_ptr<VLServiceAccount>& owner);
    static bool mayHaveBeenDone(const ErrorPtr& error);
    // The create sheet again with what was asked for, once the failure's alert is dismissed.
    void askAgainOnceDismissed(const ErrorPtr& error, const VLServiceRepositoryCreationInfo& input,
                               const std::shared_ptr<VLServiceAccount>& owner);

    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    VLActionManager* m_actionManager;
    QPointer<QWidget> m_window;
    std::shared_ptr<VLDialogueWindowController> m_dialogueWindowController;
    ErrorPtr m_lastReloadError;
    bool m_reloading = false;
    quint64 m_reloadsStarted = 0;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
};
