#include "VLGitCloneActivity.h"

#include "VLGitRepository.h"

QUrl VLGitCloneActivity::destinationURL() const
{
    const QString string = destinationURLString();
    return string.isEmpty() ? QUrl() : QUrl(string);
}

void VLGitCloneActivity::setDestinationURL(const QUrl& url)
{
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
