/*
 * Carries the URL of a given connection through a remote operation that has no stored remote. The
 * URL is copied once, at construction, and validateRemoteURL is there for subclasses to call
 * before they use it.
 */
#include "VLGitRemoteURLOperation.h"

#include "VLGitRemoteConnection.h"
#include "VLGitRemoteURL.h"
#include "VLGitRepositoryQueue.h"
#include "ZODivError.h"

#include "Error.h"

VLGitRemoteURLOperation::VLGitRemoteURLOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                 const std::shared_ptr<VLGitRepository>& repository,
                                                 VLGitRemoteConnectionPtr remoteConnection,
                                                 VLGitRepositoryOperationTraits traits)
    : VLGitRemoteOperation(std::move(managedObjectContext), repository, std::nullopt, std::move(traits))
    , m_remoteURLString(remoteConnection ? remoteConnection->remoteURL : QString())
{
    // Moved only here, after the initializer list has read the URL from it; a null connection
    // leaves that URL empty.
    setRemoteConnection(std::move(remoteConnection));
}

QString VLGitRemoteURLOperation::group() const
{
    return QString::fromLatin1(VLGitRemoteURLOperationTypeKey);
}

bool VLGitRemoteURLOperation::validateRemoteURL()
{
    // The dash is tested first because git would take such a URL for an option: "--upload-pack=x"
    // fails here whatever VLGitRemoteURL makes of it.
    if (!m_remoteURLString.startsWith(u'-') && VLGitRemoteURL(m_remoteURLString).isValid())
        return true;
    // The operation is finished from here on, so a caller that gets false only has to return.
    finishWithError(Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                                {{QString::fromLatin1(ZODivRemoteNameErrorKey), m_remoteURLString}}));
    return false;
}
