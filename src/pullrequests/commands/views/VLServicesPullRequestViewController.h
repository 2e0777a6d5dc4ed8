#pragma once

#include "VLDialogueViewController.h"
#include "VLServicePullRequestCreationInfo.h"
#include "VLServicePullRequestUpdateInfo.h"

#include <memory>
#include <optional>

class QComboBox;
class QPushButton;
class QLineEdit;
class QPlainTextEdit;
class VLGitRemote;
class VLGitRepository;
class VLServiceAccount;
class VLServiceAccountsMenuController;
class VLServicePullRequest;
class VLServiceRepository;

// The form of a new pull request (service repository, title, description, head and base branch) or
// of an edit of one (title, description, base branch). The service repository pop-up offers those
// of the clone's remotes on the same service that take pull requests; choosing one offers its
// accounts and branches. The head branches are the clone's local branches, then the
// branches of its remotes linked to forks of the service repository (named as the service names a
// fork's branch, "owner:branch" on GitHub, and the fork); the base branches those of its remotes linked to
// the service repository; both may be typed. Submit waits for a title, both branches and an account; what was
// typed comes back in a reopened form. A head branch the remote lacks (not pushed yet) is told
// under the form before anything is sent. The account pop-up offers the service's configured accounts, the
// one that acts for the service repository chosen first; an edit's shows that one alone.
class VLServicesPullRequestViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    // A new pull request in the service repository from the clone; the info's values preset.
    VLServicesPullRequestViewController(std::shared_ptr<VLServiceRepository> serviceRepository,
                                        std::shared_ptr<VLGitRepository> repository,
                                        const VLServicePullRequestCreationInfo& creationInfo,
                                        QObject* parent = nullptr);
    // An edit of the stored pull request; the info's values instead of the stored ones.
    VLServicesPullRequestViewController(std::shared_ptr<VLServicePullRequest> servicePullRequest,
                                        std::shared_ptr<VLGitRepository> repository,
                                        const std::optional<VLServicePullRequestUpdateInfo>& updateInfo,
                                        QObject* parent = nullptr);
    ~VLServicesPullRequestViewController() override;

    bool isEditing() const { return m_servicePullRequest != nullptr; }
    const std::shared_ptr<VLServiceAccount>& serviceAccount() const { return m_serviceAccount; }
    // The account a form given back starts on, while the service still offers it.
    void setServiceAccount(const std::shared_ptr<VLServiceAccount>& account);
    // What the form holds, with the repositories' owners and names.
    VLServicePullRequestCreationInfo servicePullRequestCreationInfo() const;
    // The title and description; the base branch only when another was chosen.
    VLServicePullRequestUpdateInfo servicePullRequestUpdateInfo() const;

    QLineEdit* titleField() const { return m_titleField; }
    QPlainTextEdit* bodyField() const { return m_bodyField; }
    QComboBox* headBranchField() const { return m_headBranchField; }
    QComboBox* baseBranchField() const { return m_baseBranchField; }
    QComboBox* serviceRepositoryPopUpButton() const { return m_serviceRepositoryPopUpButton; }
    const std::shared_ptr<VLServiceRepository>& serviceRepository() const { return m_serviceRepository; }
    QPushButton* accountPopUpButton() const { return m_accountPopUpButton; }

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;
    void viewDidAppear() override;

private:
    // A head on a fork: the fork and the branch's name there.
    struct ForkHead {
        std::shared_ptr<VLServiceRepository> repository;
        QString refName;
    };
    const ForkHead* chosenForkHead() const;
    // The service repositories the pull request may go to, each with the names of its remotes.
    QList<std::pair<std::shared_ptr<VLServiceRepository>, QStringList>> offeredServiceRepositories() const;
    void fillServiceRepositoryPopUpButton();
    void serviceRepositorySelectionDidChange(int index);
    // The head and base branches offered for the chosen service repository; the typed texts stay.
    // Fills the branch pop-ups for the chosen service repository; an empty base takes its default.
    void fillBranchFields(const QString& base);
    // The remote the pull request's branches are read from, when it lacks the typed head branch
    // (a branch not pushed yet); none for a fork's branch or when the clone has no such remote.
    std::shared_ptr<VLGitRemote> remoteLackingHeadBranch() const;
    bool branchesAreIdentical() const;
    void branchesDidChange();
    void updateTitleAndText();
    void chooseServiceAccount();
    void updateAccountPopUpButton();

    std::shared_ptr<VLServiceRepository> m_serviceRepository;
    QList<ForkHead> m_forkHeads;
    std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLServicePullRequest> m_servicePullRequest;
    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    std::unique_ptr<VLServiceAccountsMenuController> m_accountsMenuController;
    QString m_title;
    QString m_body;
    QString m_headBranch;
    // The repository the given head branch lives in, when the form was given a creation info.
    QString m_headSourceRepositoryID;
    // The head was not asked for: it starts as the checked-out branch.
    bool m_headBranchIsCheckedOutBranch = false;
    QString m_baseBranch;
    // An edit sends only what the user changed, so that a change made on the service meanwhile
    // stays: the description as its field first showed it, and whether a form given back carried
    // the texts.
    QString m_shownBody;
    bool m_titleWasChanged = false;
    bool m_bodyWasChanged = false;
    // The revision the form was opened on; one given back is sent on the stored revision.
    std::optional<qint64> m_openedVersion;
    QLineEdit* m_titleField = nullptr;
    QPlainTextEdit* m_bodyField = nullptr;
    QComboBox* m_headBranchField = nullptr;
    QComboBox* m_baseBranchField = nullptr;
    QComboBox* m_serviceRepositoryPopUpButton = nullptr;
    QList<std::shared_ptr<VLServiceRepository>> m_offeredServiceRepositories;
    QPushButton* m_accountPopUpButton = nullptr;
};
