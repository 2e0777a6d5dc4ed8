/*
 * Keeps the chosen clone URL, the destination and the submit button in step. A URL chosen in the
 * pop-up or set by code goes through setCloneURLString, which hands it to the destination
 * controller and rechecks; a changed destination rechecks through the signal. updateSubmitState is
 * the one place that decides validity and the message shown, and subclasses call it when their
 * options change.
 */
#include "VLServicesCloneDialogueViewController.h"

#include "VLCloneDestinationInputValidator.h"
#include "VLCloneDestinationMenuController.h"
#include "VLGitRemoteConnection.h"
#include "VLServiceRepository.h"
#include "VLServiceRepositoryRemoteConnection.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLServicesCloneDialogueViewController", source);
}

} // namespace

// The repository must not be null. The URLs are read from the member, not the parameter, which has
// been moved from by then; this relies on m_serviceRepository being declared before m_cloneURLs.
VLServicesCloneDialogueViewController::VLServicesCloneDialogueViewController(
    std::shared_ptr<VLServiceRepository> serviceRepository, QObject* parent)
    : VLDialogueViewController(parent)
    , m_serviceRepository(std::move(serviceRepository))
    , m_cloneURLs(m_serviceRepository->userCloneURLs())
    , m_destinationMenuController(new VLCloneDestinationMenuController(this))
{
    setSubmitButtonTitle(text("Clone"));
    setShowsContentView(true);
    setHelpPath(QStringLiteral("clone-repository"));
    connect(m_destinationMenuController, &VLCloneDestinationMenuController::cloneDestinationURLDidChange,
            this, &VLServicesCloneDialogueViewController::updateSubmitState);
    // Runs the first check while the object is still being constructed, so optionsRefusal answers
    // with the base's empty text here, not with the subclass's.
    setCloneURLString(m_serviceRepository->defaultUserCloneURLString());
}

VLServicesCloneDialogueViewController::~VLServicesCloneDialogueViewController() = default;

void VLServicesCloneDialogueViewController::setCloneURLString(const QString& string)
{
    // The empty string is let through because m_cloneURLString starts empty: a repository without
    // a default URL would otherwise return here and never get its first check.
    if (m_cloneURLString == string && !string.isEmpty())
        return;
    // Stored before the pop-up changes: setCurrentIndex emits currentTextChanged, which calls this
    // method again, and for a listed URL that inner call finds the same string and returns at
    // once.
    m_cloneURLString = string;
    if (m_URLPopUp && m_URLPopUp->currentText() != string)
        m_URLPopUp->setCurrentIndex(m_URLPopUp->findText(string));
    // Proposes folders named after the repository in the URL, unless the user picked one.
    m_destinationMenuController->setRemoteURL(string);
    updateSubmitState();
}

QUrl VLServicesCloneDialogueViewController::destinationURL() const
{
    return m_destinationMenuController->cloneDestinationURL();
}

std::shared_ptr<VLGitRemoteConnection> VLServicesCloneDialogueViewController::remoteConnection() const
{
    if (m_cloneURLString.isEmpty())
        return nullptr;
    // The reason for a null result is dropped here; updateSubmitState makes the same request with
    // an error to show it.
    auto connection = VLServiceRepositoryRemoteConnection::remoteConnectionForServiceRepository(
        *m_serviceRepository, m_cloneURLString, nullptr);
    if (connection && isSVN())
        connection->scmType = VLGitRemoteSCMType::SVN;
    return connection;
}

QWidget* VLServicesCloneDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* form = new QFormLayout(view);
    form->setContentsMargins(0, 0, 0, 0);
    m_URLPopUp = new QComboBox;
    m_URLPopUp->setObjectName(QStringLiteral("cloneURLPopUp"));
    m_URLPopUp->addItems(m_cloneURLs);
    // Selected before the signal is connected, so building the view does not count as a choice.
    m_URLPopUp->setCurrentIndex(m_URLPopUp->findText(m_cloneURLString));
    connect(m_URLPopUp, &QComboBox::currentTextChanged, this,
            &VLServicesCloneDialogueViewController::setCloneURLString);
    form->addRow(text("URL:"), m_URLPopUp);
    form->addRow(text("Destination:"), m_destinationMenuController->makeRow());
    addOptionRows(*form);
    return view;
}

void VLServicesCloneDialogueViewController::updateSubmitState()
{
    QString reason;
    bool valid = false;
    ErrorPtr error;
    // An empty destination disables Clone without a message: nothing has been entered that could
    // be wrong.
    if (!m_destinationMenuController->hasDestinationText()) {
        // The first check that fails supplies the only message, so a bad destination hides an
        // option's refusal, which in turn hides a connection's error.
        valid = false;
    } else if (VLCloneDestinationInputValidator validator{destinationURL()}; !validator.validate(&error)) {
        reason = error ? error->localizedFailureReason() : QString();
    } else if (const QString refusal = optionsRefusal(); !refusal.isEmpty()) {
        reason = refusal;
    } else if (m_cloneURLString.isEmpty()) {
        reason = text("The repository has no clone URL.");
    } else if (!VLServiceRepositoryRemoteConnection::remoteConnectionForServiceRepository(
                   *m_serviceRepository, m_cloneURLString, &error)) {
        reason = error ? error->localizedFailureReason() : QString();
    } else {
        valid = true;
    }
    if (reason != errorMessage())
        setErrorMessage(reason);
    if (valid != m_valid) {
        // Stored before the announcement, because validatesSubmitButton answers from m_valid.
        m_valid = valid;
        validatesSubmitButtonDidChange();
    }
}
