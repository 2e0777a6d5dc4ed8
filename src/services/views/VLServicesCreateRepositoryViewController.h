#pragma once

#include "VLDialogueViewController.h"
#include "VLServiceRepositoryCreationInfo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <memory>
#include <optional>

class VLServiceAccount;
class VLServicesRepositoryInputController;

// "Create Repository" on one account: the form edits the input controller of the account's
// service family (owner, title, name, description and access as far as the family has them) and
// Create follows its checks, the first failure's reason in the error area. Submitting hands back
// the repository to create and the owner chosen; the dialogue sends nothing. Given what a failed
// creation was asked for, the form starts with it.
class VLServicesCreateRepositoryViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    // None for an account whose service has no create dialogue (a custom server). The form starts
    // with the input given and, when it is one of those offered, the owner.
    static std::unique_ptr<VLServicesCreateRepositoryViewController>
    dialogueForServiceAccount(const std::shared_ptr<VLServiceAccount>& serviceAccount,
                              const VLServiceRepositoryCreationInfo& input = {},
                              const std::shared_ptr<VLServiceAccount>& owner = nullptr);
    ~VLServicesCreateRepositoryViewController() override;

    // The opened account; after submit the owner chosen in the form.
    const std::shared_ptr<VLServiceAccount>& serviceAccount() const { return m_serviceAccount; }
    // Set by submit; none while open or after Cancel.
    const std::optional<VLServiceRepositoryCreationInfo>& serviceRepositoryCreationInfo() const
    {
        return m_serviceRepositoryCreationInfo;
    }
    VLServicesRepositoryInputController& repositoryController() { return *m_repositoryController; }

    bool validatesSubmitButton() const override { return m_submitEnabled; }

protected:
    QWidget* loadContentView() override;
    void viewDidAppear() override;
    bool submitDialogue(ErrorPtr* error) override;

private:
    VLServicesCreateRepositoryViewController(std::shared_ptr<VLServiceAccount> serviceAccount,
                                             std::unique_ptr<VLServicesRepositoryInputController> controller);
    QLineEdit* makeField(const QString& name, const QString& text,
                         void (VLServicesRepositoryInputController::*setter)(const QString&));
    void updateSubmitButton();

    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    const std::unique_ptr<VLServicesRepositoryInputController> m_repositoryController;
    std::optional<VLServiceRepositoryCreationInfo> m_serviceRepositoryCreationInfo;
    bool m_submitEnabled = false;
    QPointer<QComboBox> m_ownerPopUpButton;
    QPointer<QComboBox> m_accessPopUpButton;
};
