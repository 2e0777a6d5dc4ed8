#include "VLRemoteConnectionDialogueViewController.h"

#include "KDStringAdditions.h"
#include "VLAskpassPromptServer.h"
#include "VLCollapsableView.h"
#include "VLGitErrorAccessoryViewController.h"
#include "VLGitErrorController.h"
#include "VLGitErrorViewController.h"
#include "VLGitErrors.h"
#include "VLGitRemoteConnectionValidator.h"
#include "VLGitRemoteConnectionViewController.h"
#include "VLGitRemoteURL.h"
#include "VLGitRepository.h"
#include "ZODivErrorClassifier.h"
#include "ZODivSubmoduleHelper.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLRemoteConnectionDialogueViewController", source);
}

// What the user must correct: the headline, the failure's reason, and git's own words on what went
// wrong (the wrong key, the refused password, the unknown host all read "Connection to Remote Failed").
QString validationFailureText(const Error& error)
{
    QString shown = error.localizedDescription();
    if (const QString reason = error.localizedFailureReason(); !reason.isEmpty() && reason != shown)
        shown += (shown.endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ")) + reason;
    const QString said = VLGitErrorAccessoryViewController::hasGitOutput(error) ||
                                 error.userInfo().contains(QString::fromLatin1(VLGitErrorMessageErrorKey))
                             ? ZODivErrorClassifier::reasonInErrorOutput(
                                   VLGitErrorViewController::gitErrorMessageFromGitError(error))
                             : QString();
    // A command git refused already carries its words as the reason ("Git said: …").
    if (!said.isEmpty() && !shown.contains(said))
        shown += QStringLiteral("\n\n") + text("Git said: %1").arg(said);
    return shown;
}

// "file:/" is "file://" half typed, though git would read it as the path "/" on host "file": taken
// for what git reads, the connection row would go at "file:", come back and go again within two keys.
bool isSchemeHalfTyped(const QString& string)
{
    static const QRegularExpression schemeAndSlash(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:/$"));
    return schemeAndSlash.match(string).hasMatch();
}

// The forms above, in and below the connection's view lay out apart: their labels take the widest
// one's width, so that every field starts where the URL field does.
void alignLabelColumns(const QList<QFormLayout*>& forms)
{
    QList<QWidget*> labels;
    int width = 0;
    for (const QFormLayout* form : forms)
        for (int row = 0; row < form->rowCount(); ++row)
            if (QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole); item && item->widget()) {
                labels.append(item->widget());
                width = std::max(width, item->widget()->sizeHint().width());
            }
    for (QWidget* label : labels)
        label->setMinimumWidth(width);
}

} // namespace

VLRemoteConnectionDialogueViewController::VLRemoteConnectionDialogueViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent, ConnectionCheck check)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_remoteURL(std::make_shared<VLGitRemoteURL>())
    , m_connectionViewController(new VLGitRemoteConnectionViewController(m_remoteURL, this))
    , m_validator(VLGitRemoteConnectionValidator::validator(
          m_repository && check == ConnectionCheck::InRepository ? m_repository->fileURL().toLocalFile()
                                                                 : QString()))
    , m_promptSessionIdentifier(KDUUIDString())
{
    setHelpPath(QStringLiteral("remote-repositories/connect-authenticate/mac"));
    setShowsContentView(true);
    connect(m_connectionViewController, &VLGitRemoteConnectionViewController::remoteURLDidChange, this,
            [this] { setURLString(m_remoteURL->URLString()); });
    // The validator may report after the dialogue is gone: it is held by the dialogue alone and
    // gives no callback once let go.
    const QPointer<VLRemoteConnectionDialogueViewController> self(this);
    m_validator->setCallbacks({
        .didFinish =
            [self] {
                if (!self)
                    return;
                self->validationDidEnd();
                self->m_needsValidating = false;
                self->submit();
            },
        .didFail =
            [self](const ErrorPtr& error) {
                if (!self)
                    return;
                self->validationDidEnd();
                // A password typed for the check may be the wrong one: it is never sent again by itself.
                VLAskpassPromptServer::sharedServer().forgetAnswersOfSession(self->m_promptSessionIdentifier);
                // Nothing typed is wrong without git-svn: its own alert says what to install.
                if (VLGitErrors::isGitSVNInstallationError(*error)) {
                    VLGitErrorController(self->m_repository).presentGitSVNInstallationError(error);
                    return;
                }
                // In the sheet's own error area: an alert over the sheet would hide what to correct.
                self->setErrorMessage(validationFailureText(*error));
            },
        .didCancel =
            [self] {
                if (!self)
                    return;
                self->validationDidEnd();
                // Change stays on for another try, so the sheet must not read as if the URL had passed.
                self->setErrorMessage(text("The URL was not checked: the check was cancelled."));
            },
        .validatingDidChange = {},
    });
}

VLRemoteConnectionDialogueViewController::~VLRemoteConnectionDialogueViewController()
{
    m_validator->cancel();
}

std::shared_ptr<VLGitRemoteConnection> VLRemoteConnectionDialogueViewController::remoteConnection() const
{
    auto connection = m_connectionViewController->remoteConnection();
    if (connection) {
        connection->scmType = scmType();
        connection->promptSessionIdentifier = m_promptSessionIdentifier;
        connection->configuredRemoteURL = configuredURLForURL(connection->remoteURL);
    }
    return connection;
}

QString VLRemoteConnectionDialogueViewController::resolvedURLForURL(const QString& url) const
{
    // A remote added as "../shared.git" fetches well: its Edit URL had called it invalid.
    if (!m_repository || !ZODivSubmoduleHelper::isRelativeURL(url))
        return url;
    return QDir::cleanPath(QDir(m_repository->fileURL().toLocalFile()).absoluteFilePath(url));
}

void VLRemoteConnectionDialogueViewController::setURLString(const QString& string)
{
    // A pasted address often brings a space or a line break along, which no URL holds.
    const QString URLString = string.trimmed();
    m_remoteURL->setURLString(URLString);
    m_URLTyped = true;
    // The field keeps the spaces being typed: a path may hold one before its next word.
    if (m_URLField && m_URLField->text().trimmed() != URLString)
        m_URLField->setText(URLString);
    fieldsDidChange();
}

void VLRemoteConnectionDialogueViewController::fieldsDidChange()
{
    m_fieldReason.reset();
    m_connectionViewController->update();
    updateConnectionContainer();
    validatesSubmitButtonDidChange();
    // A changed input is tried again at the next submit.
    m_needsValidating = true;
    validatesSubmitButton();
}

bool VLRemoteConnectionDialogueViewController::validatesSubmitButton() const
{
    QString reason;
    bool valid = false;
    if (m_validating || !m_URLTyped || awaitsFields())
        valid = false;
    else if (!VLGitRemoteURL(resolvedURLForURL(m_remoteURL->URLString())).isValid())
        reason = text("Invalid remote URL");
    else
        valid = validatesFields(&reason);
    if (reason != m_fieldReason) {
        m_fieldReason = reason;
        const_cast<VLRemoteConnectionDialogueViewController*>(this)->setErrorMessage(reason);
    }
    return valid;
}

bool VLRemoteConnectionDialogueViewController::submitDialogue(ErrorPtr*)
{
    if (!m_needsValidating)
        return true;
    const auto connection = remoteConnection();
    if (!connection)
        return false;
    // The caller reads the URL as typed again; only the check reaches what it names.
    connection->remoteURL = resolvedURLForURL(connection->remoteURL);
    m_validating = true;
    updateConnectionEnabled();
    // The last check's reason is stale while the next check runs.
    setErrorMessage(QString());
    setProgressMessage(text("Validating…"));
    validatesSubmitButtonDidChange();
    m_validator->validateRemoteConnection(connection);
    return false;
}

bool VLRemoteConnectionDialogueViewController::cancelDialogue(ErrorPtr*)
{
    if (!m_validating) {
        VLAskpassPromptServer::sharedServer().forgetAnswersOfSession(m_promptSessionIdentifier);
        return true;
    }
    // The sheet stays until the validator has reported the cancel.
    m_validator->cancel();
    return false;
}

void VLRemoteConnectionDialogueViewController::validationDidEnd()
{
    setProgressMessage(QString());
    m_validating = false;
    updateConnectionEnabled();
    validatesSubmitButtonDidChange();
}

void VLRemoteConnectionDialogueViewController::updateConnectionContainer()
{
    if (!m_serviceAccountView || isSchemeHalfTyped(m_remoteURL->URLString()))
        return;
    const VLGitRemoteURL resolved(resolvedURLForURL(m_remoteURL->URLString()));
    m_needsConnection = !resolved.isAnonymousProtocol() &&
                        !(disablesConnectionForInvalidURL() && m_URLTyped && !resolved.isValid());
    updateConnectionEnabled();
    // On screen the row only opens, never closes: closing it as a file URL is typed moved the rows
    // below, and the sheet's buttons, under the pointer. A URL that needs no connection leaves it off.
    const bool shown = m_serviceAccountView->window() && m_serviceAccountView->window()->isVisible();
    if (m_needsConnection && !m_serviceAccountView->isExpanded())
        m_serviceAccountView->expandViewAnimated(shown);
    else if (!m_needsConnection && !shown && m_serviceAccountView->isExpanded())
        m_serviceAccountView->collapseViewAnimated(false);
}

void VLRemoteConnectionDialogueViewController::updateConnectionEnabled()
{
    m_connectionViewController->setEnabled(m_needsConnection && !m_validating);
}

QWidget* VLRemoteConnectionDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    addFieldsAboveURL(*form);
    // Parented by the form, after the subclass's rows, so that the first of them takes the focus.
    m_URLField = new QLineEdit(m_remoteURL->URLString());
    m_URLField->setObjectName(QStringLiteral("remoteURLField"));
    m_URLField->setPlaceholderText(scmType() == VLGitRemoteSCMType::SVN
                                       ? QStringLiteral("https://svn.example.com/repository")
                                       : QStringLiteral("https://example.com/team/repository.git"));
    connect(m_URLField, &QLineEdit::textEdited, this,
            [this](const QString& string) { setURLString(string); });
    form->addRow(text("URL:"), m_URLField);
    addFieldsBelowURL(*form);
    column->addLayout(form);
    m_serviceAccountView = new VLCollapsableView(view);
    m_serviceAccountView->setObjectName(QStringLiteral("serviceAccountView"));
    m_serviceAccountView->setContentView(m_connectionViewController->view());
    column->addWidget(m_serviceAccountView);
    auto* belowConnection = new QFormLayout;
    addFieldsBelowConnection(*belowConnection);
    column->addLayout(belowConnection);
    QList<QFormLayout*> forms{form, belowConnection};
    if (auto* connectionForm = qobject_cast<QFormLayout*>(m_connectionViewController->view()->layout()))
        forms.append(connectionForm);
    alignLabelColumns(forms);
    // The sheet grows for "Validating…" and stays that tall: the room left goes below every row,
    // not between the connection and the URL it belongs to.
    column->addStretch();
    m_serviceAccountView->collapseViewAnimated(false);
    updateConnectionContainer();
    return view;
}
