#include "VLEditRemoteURLViewController.h"

#include "VLGitRemoteConnectionViewController.h"
#include "VLGitRemoteURLCredentials.h"
#include "VLGitRepository.h"

#include <QApplication>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLEditRemoteURLViewController", source);
}

} // namespace

VLEditRemoteURLViewController::VLEditRemoteURLViewController(std::shared_ptr<VLGitRepository> repository,
                                                             VLGitRemoteInfo remoteInfo,
                                                             VLGitRemoteConnectionType side, QObject* parent)
    : VLRemoteConnectionDialogueViewController(std::move(repository), parent)
    , m_remoteInfo(std::move(remoteInfo))
    , m_side(side)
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
    const QString configured =
        VLGitRemoteURLCredentials::sharedCredentials().configuredURLForKeptURL(repository()->objectID(), url);
    return configured != url ? configured : QString();
}
