#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class QLineEdit;
class VLGitRef;
class VLGitRepository;
class VLServicePullRequest;

// "Check Out Pull Request": the local branch a pull request is checked out as, preset with the
// proposal. Submitting is possible while the name is a valid branch name; a local branch of that
// name whose commit is not the pull request's head is checked out as it is, after a warning.
class VLCheckoutPullRequestDialogViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLCheckoutPullRequestDialogViewController(std::shared_ptr<VLServicePullRequest> pullRequest,
                                              std::shared_ptr<VLGitRepository> repository,
                                              QObject* parent = nullptr);

    const std::shared_ptr<VLServicePullRequest>& pullRequest() const { return m_pullRequest; }
    // The name as typed, trimmed; none before the field exists and no name was set.
    std::optional<QString> refName() const;
    void setRefName(const QString& refName);
    const QList<std::shared_ptr<VLGitRef>>& refs() const { return m_refs; }

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;

private:
    void loadRefs();
    // Runs the name validator and shows its reason, or the warning about an existing branch.
    void validateRefName();

    const std::shared_ptr<VLServicePullRequest> m_pullRequest;
    const std::shared_ptr<VLGitRepository> m_repository;
    QList<std::shared_ptr<VLGitRef>> m_refs;
    std::optional<QString> m_refName;
    QPointer<QLineEdit> m_nameField;
    bool m_isRefNameValid = false;
};
