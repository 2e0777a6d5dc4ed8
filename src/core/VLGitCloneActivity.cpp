/*
 * Converts the clone record's destination between stored text and QUrl, and reads and writes its
 * relations to the repository, service and account by key. Each getter must use the same key as
 * its setter.
 */
#include "VLGitCloneActivity.h"

#include "VLGitRepository.h"
#include "VLService.h"
#include "VLServiceAccount.h"

QUrl VLGitCloneActivity::destinationURL() const
{
    const QString string = destinationURLString();
    return string.isEmpty() ? QUrl() : QUrl(string);
}

void VLGitCloneActivity::setDestinationURL(const QUrl& url)
{
    // The text is stored percent-encoded, so a space in the path becomes "%20" and
    // destinationURL() parses it back. An empty URL is stored as an empty string, which the getter
    // turns into an empty URL again.
    setValue(QStringLiteral("destinationURLString"),
             url.isEmpty() ? QString() : url.toString(QUrl::FullyEncoded));
}

std::shared_ptr<VLGitRepository> VLGitCloneActivity::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}

void VLGitCloneActivity::setRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    setToOne(QStringLiteral("repository"), repository);
}

std::shared_ptr<VLService> VLGitCloneActivity::service() const
{
    return toOneAs<VLService>(QStringLiteral("service"));
}

void VLGitCloneActivity::setService(const std::shared_ptr<VLService>& service)
{
    setToOne(QStringLiteral("service"), service);
}

std::shared_ptr<VLServiceAccount> VLGitCloneActivity::serviceAccount() const
{
    return toOneAs<VLServiceAccount>(QStringLiteral("serviceAccount"));
}

void VLGitCloneActivity::setServiceAccount(const std::shared_ptr<VLServiceAccount>& account)
{
    setToOne(QStringLiteral("serviceAccount"), account);
}
