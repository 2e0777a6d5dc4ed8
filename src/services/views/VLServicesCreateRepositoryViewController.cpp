/*
 * Runs the dialogue that asks for the details of a new remote repository.
 * dialogueForServiceAccount obtains an input controller for the account, fills it with the
 * starting values and passes it to the constructor; loadContentView then builds the fields from
 * it. Edits go straight into that controller, which holds the state, while updateSubmitButton asks
 * it whether the input will do. submitDialogue only stores the outcome in members: no repository
 * is created here.
 */
#include "VLServicesCreateRepositoryViewController.h"

#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicesImageViewHelpers.h"
#include "VLServicesLabelViewHelper.h"
#include "VLServicesRepositoryInputController.h"

#include <QFormLayout>

std::unique_ptr<VLServicesCreateRepositoryViewController>
VLServicesCreateRepositoryViewController::dialogueForServiceAccount(
    const std::shared_ptr<VLServiceAccount>& serviceAccount, const VLServiceRepositoryCreationInfo& input,
    const std::shared_ptr<VLServiceAccount>& owner)
{
    auto controller = VLServicesRepositoryInputController::controllerWithServiceAccount(serviceAccount);
    // An account for which there is no input controller gets no dialogue, so callers must be ready
    // for null.
    if (!controller)
        return nullptr;
    // The values go in before the dialogue exists, because loadContentView reads them once, when
    // it builds the fields.
    controller->setRepositoryName(input.name);
    controller->setRepositoryTitle(input.title);
    controller->setRepositoryDescription(input.userDescription);
    controller->setSelectedAccessType(input.accessType);
    // Without an owner from the caller, the controller keeps the one it has selected itself.
    if (owner)
        controller->setSelectedOwner(owner);
    return std::unique_ptr<VLServicesCreateRepositoryViewController>(
        new VLServicesCreateRepositoryViewController(serviceAccount, std::move(controller)));
}

VLServicesCreateRepositoryViewController::VLServicesCreateRepositoryViewController(
    std::shared_ptr<VLServiceAccount> serviceAccount,
    std::unique_ptr<VLServicesRepositoryInputController> controller)
    : m_serviceAccount(std::move(serviceAccount))
    , m_repositoryController(std::move(controller))
{
    setShowsContentView(true);
    setSubmitButtonTitle(tr("Create Repository"));
    setHelpPath(QStringLiteral("manage-hosting-services/create-repos/mac"));
    // The service can be null, so both the logo and the name below check for it.
    const auto service = m_serviceAccount->service();
    // A custom server has no logo: the dialogue keeps the application's icon.
    if (const QIcon logo =
            service ? VLServicesImageViewHelpers::serviceLogoImageForService(*service) : QIcon();
        !logo.isNull())
        setIcon(logo);
    const QString serviceName =
        service ? VLServicesLabelViewHelper::displayNameForService(*service) : QString();
    setMessageTitle(tr("Create %1 Repository").arg(serviceName));
    setMessageText(tr("Creates a new, empty remote repository in your %1 account.").arg(serviceName));
}

VLServicesCreateRepositoryViewController::~VLServicesCreateRepositoryViewController() = default;

// Makes a text field that writes each change to the input controller. The setter is a pointer to a
// member function, so one function serves the title, the name and the description.
QLineEdit* VLServicesCreateRepositoryViewController::makeField(
    const QString& name, const QString& text,
    void (VLServicesRepositoryInputController::*setter)(const QString&))
{
    // The starting text is set before the signal is connected, so it does not run the setter or
    // the check.
    auto* field = new QLineEdit(text);
    field->setObjectName(name);
    connect(field, &QLineEdit::textChanged, this, [this, setter](const QString& text) {
        ((*m_repositoryController).*setter)(text);
        updateSubmitButton();
    });
    return field;
}

QWidget* VLServicesCreateRepositoryViewController::loadContentView()
{
    auto& controller = *m_repositoryController;
    auto* view = new QWidget;
    view->setMinimumWidth(380);
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    // Labels against their fields, as on the account sheets.
    layout->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // An owner kind of None leaves this row out, and m_ownerPopUpButton is then not set here.
    if (controller.ownerKind() != VLServicesRepositoryInputController::OwnerKind::None) {
        m_ownerPopUpButton = new QComboBox(view);
        m_ownerPopUpButton->setObjectName(QStringLiteral("ownerPopUpButton"));
        const auto& owners = controller.owners();
        for (const auto& owner : owners)
            m_ownerPopUpButton->addItem(owner->username());
        // indexOf gives -1 when the selected owner is not in the list, and the pop-up then shows
        // no selection.
        m_ownerPopUpButton->setCurrentIndex(owners.indexOf(controller.selectedOwner()));
        m_ownerPopUpButton->setEnabled(!owners.isEmpty());
        // The activated signal comes from the user's choice and not from setCurrentIndex, so
        // filling the pop-up does not write back to the controller. value() gives a null owner for
        // an index outside the list.
        connect(m_ownerPopUpButton, &QComboBox::activated, this, [this](int index) {
            m_repositoryController->setSelectedOwner(m_repositoryController->owners().value(index));
            updateSubmitButton();
        });
        // The label follows what the service calls the place a repository lives in; kinds other
        // than Namespace and Project read as Owner.
        const QString label =
            controller.ownerKind() == VLServicesRepositoryInputController::OwnerKind::Namespace
                ? tr("Namespace:")
            : controller.ownerKind() == VLServicesRepositoryInputController::OwnerKind::Project
                ? tr("Project:")
                : tr("Owner:");
        layout->addRow(label, m_ownerPopUpButton);
    }
    if (controller.hasRepositoryTitle())
        layout->addRow(tr("Title:"), makeField(QStringLiteral("titleTextField"), controller.repositoryTitle(),
                                               &VLServicesRepositoryInputController::setRepositoryTitle));
    layout->addRow(tr("Name:"), makeField(QStringLiteral("nameTextField"), controller.repositoryName(),
                                          &VLServicesRepositoryInputController::setRepositoryName));
    if (controller.hasRepositoryDescription())
        layout->addRow(tr("Description:"),
                       makeField(QStringLiteral("descriptionTextField"), controller.repositoryDescription(),
                                 &VLServicesRepositoryInputController::setRepositoryDescription));
    if (const auto types = controller.accessTypes(); !types.isEmpty()) {
        m_accessPopUpButton = new QComboBox(view);
        m_accessPopUpButton->setObjectName(QStringLiteral("accessPopUpButton"));
        for (const auto& type : types) {
            m_accessPopUpButton->addItem(type.title);
            // The item just added is the last one, so its index is the count less one: if the
            // third type matches, the count is 3 and index 2 is selected.
            if (type.value == controller.selectedAccessType())
                m_accessPopUpButton->setCurrentIndex(m_accessPopUpButton->count() - 1);
        }
        // The types are fetched again on each choice instead of being captured, so the index is
        // checked against the list as it is then. A change of access type does not run the submit
        // check again.
        connect(m_accessPopUpButton, &QComboBox::activated, this, [this](int index) {
            const auto types = m_repositoryController->accessTypes();
            if (index >= 0 && index < types.size())
                m_repositoryController->setSelectedAccessType(types[index].value);
        });
        layout->addRow(tr("Access:"), m_accessPopUpButton);
    }
    // None of the signals has fired yet, so the starting values are checked here once; otherwise
    // the button would not reflect them until the first edit.
    updateSubmitButton();
    return view;
}

void VLServicesCreateRepositoryViewController::viewDidAppear()
{
    VLDialogueViewController::viewDidAppear();
    focusFirstTextField();
}

void VLServicesCreateRepositoryViewController::updateSubmitButton()
{
    ErrorPtr error;
    // The result is stored first, because validatesSubmitButtonDidChange at the end announces that
    // the button's state may have changed.
    m_submitEnabled = m_repositoryController->validate(&error);
    const QString missingOwner = m_repositoryController->missingOwnerMessage();
    // A missing owner is reported ahead of any other failed check. When there is neither, the
    // empty string clears the message left by the previous check.
    if (!missingOwner.isEmpty())
        setErrorMessage(missingOwner);
    else
        setErrorMessage(error ? error->localizedFailureReason() : QString());
    validatesSubmitButtonDidChange();
}

// Replaces the account the dialogue was opened for with the chosen owner, if there is one, so
// m_serviceAccount then names the account the repository belongs under. It cannot fail: the error
// argument is unused and the result is true.
bool VLServicesCreateRepositoryViewController::submitDialogue(ErrorPtr*)
{
    // The button is only on while the checks pass; the owner then exists.
    if (const auto owner = m_repositoryController->selectedOwner())
        m_serviceAccount = owner;
    m_serviceRepositoryCreationInfo = m_repositoryController->serviceRepositoryCreationInfo();
    return true;
}
