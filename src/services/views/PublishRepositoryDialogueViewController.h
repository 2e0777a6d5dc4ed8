#pragma once

#include "VLDialogueViewController.h"
#include "VLServiceEnumerations.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <memory>

class VLGitRepository;
class VLServiceAccount;

// "Publish Repository": the remote to add (origin, else origin-2, origin-3…), the account or one
// of its organisations to create the repository in, and who may see it. Publish stays off while
// the remote name is empty, not a valid remote name, or taken, and while the chosen owner already
// lists a repository of this one's name.
class PublishRepositoryDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit PublishRepositoryDialogueViewController(std::shared_ptr<VLGitRepository> repository);

    // Trimmed of white space.
    QString remoteName() const { return m_remoteName.trimmed(); }
    void setRemoteName(const QString& name);
    const std::shared_ptr<VLServiceAccount>& selectedAccount() const { return m_selectedAccount; }
    void setSelectedAccount(std::shared_ptr<VLServiceAccount> account);
    VLServiceRepositoryAccessType selectedAccessType() const { return m_selectedAccessType; }
    void setSelectedAccessType(VLServiceRepositoryAccessType type);
    // What the selected account's service offers: Private and Public, and Internal on GitLab.
    QList<std::pair<QString, VLServiceRepositoryAccessType>> accessTypes() const;

    bool validatesSubmitButton() const override { return m_submitEnabled; }

protected:
    QWidget* loadContentView() override;

private:
    QString suggestedRemoteName() const;
    void reloadAccounts();
    void reloadAccessTypes();
    void updateSubmitButton();
    // Whether the owner already lists a repository of the name this one is published under.
    bool hasRepositoryNamedAsThisOne(const std::shared_ptr<VLServiceAccount>& owner) const;

    const std::shared_ptr<VLGitRepository> m_repository;
    QString m_remoteName;
    QString m_accountsError;
    std::shared_ptr<VLServiceAccount> m_selectedAccount;
    QList<std::shared_ptr<VLServiceAccount>> m_accounts;
    VLServiceRepositoryAccessType m_selectedAccessType = VLServiceRepositoryAccessType::Private;
    bool m_submitEnabled = false;
    QPointer<QLineEdit> m_remoteNameTextField;
    QPointer<QComboBox> m_accountPopUpButton;
    QPointer<QComboBox> m_accessPopUpButton;
};
