/*
 * Presets the shared connection sheet with one side of a remote, push or fetch, and handles a
 * password that the repository's configuration holds inside that URL. The constructor looks the
 * password up once; addFieldsBelowURL() shows it in a masked row if there is one, and
 * configuredURLForURL() compares that row with the password found at the start to decide which URL
 * is to be used.
 */
#include "VLEditRemoteURLViewController.h"

#include "VLGitRemoteConnectionViewController.h"
#include "VLGitRemoteURLCredentials.h"
#include "VLGitRepository.h"
#include "VLGitURLHelpers.h"

#include <QApplication>
#include <QFormLayout>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLEditRemoteURLViewController", source);
}

} // namespace

// The base class takes over the repository pointer, so the password lookup goes through
// this->repository(); the parameter is already moved from. It also reads m_remoteInfo, which
// therefore has to stay declared before m_configuredPassword.
VLEditRemoteURLViewController::VLEditRemoteURLViewController(std::shared_ptr<VLGitRepository> repository,
                                                             VLGitRemoteInfo remoteInfo,
                                                             VLGitRemoteConnectionType side, QObject* parent)
    : VLRemoteConnectionDialogueViewController(std::move(repository), parent)
    , m_remoteInfo(std::move(remoteInfo))
    , m_side(side)
    , m_configuredPassword(VLGitURLHelpers::passwordOfURLString(
          VLGitRemoteURLCredentials::sharedCredentials().configuredURLForKeptURL(
              this->repository()->objectID(),
              side == VLGitRemoteConnectionType::Upstream ? m_remoteInfo.pushURL : m_remoteInfo.url)))
{
    const bool isPush = side == VLGitRemoteConnectionType::Upstream;
    setMessageTitle(isPush ? text("Edit Push URL") : text("Edit Fetch URL"));
    setMessageText(isPush
                       ? text("Enter the remote repository's URL that shall be used when pushing changes.")
                       : text("Enter the remote repository's URL that shall be used when fetching changes."));
    setSubmitButtonTitle(text("Change"));
    connectionViewController().setCurrentRemoteConnection(isPush ? m_remoteInfo.upstreamRemoteConnection
                                                                 : m_remoteInfo.downstreamRemoteConnection);
    setURLString(isPush ? m_remoteInfo.pushURL : m_remoteInfo.url);
}

QString VLEditRemoteURLViewController::configuredURLForURL(const QString& url) const
{
    // An edited password goes into the URL as typed, an emptied one too. An untouched or absent
    // field leaves the decision to the lookup below.
    if (m_passwordField && m_passwordField->text() != m_configuredPassword)
        return VLGitURLHelpers::URLStringWithPassword(url, m_passwordField->text());
    const QString configured =
        VLGitRemoteURLCredentials::sharedCredentials().configuredURLForKeptURL(repository()->objectID(), url);
    // An empty result means that the configuration has nothing different from the given URL.
    return configured != url ? configured : QString();
}

void VLEditRemoteURLViewController::addFieldsBelowURL(QFormLayout& layout)
{
    // m_passwordField then stays null, which configuredURLForURL() takes as a password nobody
    // changed.
    if (m_configuredPassword.isEmpty())
        return;
    m_passwordField = new QLineEdit;
    m_passwordField->setObjectName(QStringLiteral("URLPasswordField"));
    m_passwordField->setEchoMode(QLineEdit::Password);
    m_passwordField->setText(m_configuredPassword);
    m_passwordField->setToolTip(text("The password written in the remote's URL in the repository's Git "
                                     "configuration. Empty, the URL keeps none."));
    // The password is not part of the URL field's text, so its edits have to be reported
    // separately. textEdited reports typing only, not a setText() from code.
    connect(m_passwordField, &QLineEdit::textEdited, this, [this] { fieldsDidChange(); });
    layout.addRow(text("Password in URL:"), m_passwordField);
}
