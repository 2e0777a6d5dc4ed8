#pragma once

#include "VLDialogueViewControllerDelegate.h"
#include "VLGettingStartedDetailController.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceEnumerations.h"

#include <QPointer>
#include <map>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class VLServicesAccountDialogueViewController;

// The "Service Accounts" step of getting started: a pop-up of the ten services reached through an
// API and, below it, that service's account form. "Add Account" checks the credentials with the
// service as the add-account sheet does; a checked account reads "Account added." with "Remove
// Account", which forgets it. Each form keeps its input while another service is shown. Nothing
// is stored until getting started ends: then one account is created per kept entry.
class VLGettingStartedServicesViewController : public VLGettingStartedDetailController,
                                               private VLDialogueViewControllerDelegate {
    Q_OBJECT
public:
    explicit VLGettingStartedServicesViewController(QObject* parent = nullptr);
    ~VLGettingStartedServicesViewController() override;

    // The pop-up's services, in its order.
    static QList<VLServiceType> serviceTypes();
    VLServiceType selectedServiceType() const { return m_selectedServiceType; }
    void setSelectedServiceType(VLServiceType type);
    QComboBox* servicePopUpButton() const;
    // The form of the type, made on first use.
    VLServicesAccountDialogueViewController& accountDialogue(VLServiceType type);
    // The checked credentials of every service, GitHub first, in a fixed order.
    QList<VLServiceAccountCredentials> allServiceAccountCredentials() const;

    void gettingStartedDidEnd() override;

protected:
    QWidget* loadContentView() override;

private:
    struct AccountPage {
        std::unique_ptr<VLServicesAccountDialogueViewController> dialogue;
        std::optional<VLServiceAccountCredentials> credentials;
        QPointer<QWidget> view;
        QPointer<QWidget> addedView;
        QPointer<QLabel> addedLabel;
    };
    AccountPage& page(VLServiceType type);
    void makeDialogue(AccountPage& page, VLServiceType type);
    void removeAccount(VLServiceType type);
    void showAddedState(AccountPage& page);

    void dialogueDidSubmit(VLDialogueViewController& dialogue) override;
    void dialogueDidCancel(VLDialogueViewController& dialogue) override;
    void dialogueDidSubmitWithAlternateAction(VLDialogueViewController&) override {}

    std::map<VLServiceType, AccountPage> m_pages;
    VLServiceType m_selectedServiceType = VLServiceType::GitHub;
    QPointer<QComboBox> m_servicePopUpButton;
    QPointer<QStackedWidget> m_serviceContentView;
};
