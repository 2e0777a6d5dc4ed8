/*
 * Keeps only the string and parses it again on each question, so an answer follows the latest
 * setURLString or setUsername with no cache to refresh. The scp test alone reads the raw string,
 * because normalizing turns that form into an ordinary URL.
 */
#include "VLGitRemoteURL.h"

#include "SCPURLStringToNSURLTransformer.h"
#include "VLGitRepository.h"
#include "VLGitURLHelpers.h"

namespace {

// Entries must be lower case, as isValid lower-cases a scheme before looking it up.
const QStringList ValidSchemes{
    QStringLiteral("http"), QStringLiteral("https"),   QStringLiteral("ssh"),  QStringLiteral("ftp"),
    QStringLiteral("ftps"), QStringLiteral("git"),     QStringLiteral("file"), QStringLiteral("rsync"),
    QStringLiteral("svn"),  QStringLiteral("svn+ssh"),
};

} // namespace

VLGitRemoteURL::VLGitRemoteURL(QString URLString)
    : m_URLString(std::move(URLString))
{
}

QUrl VLGitRemoteURL::normalizedURL() const
{
    return VLGitURLHelpers::URLWithGitURLString(m_URLString);
}

QString VLGitRemoteURL::scheme() const
{
    return normalizedURL().scheme().toLower();
}

QString VLGitRemoteURL::username() const
{
    return normalizedURL().userName();
}

void VLGitRemoteURL::setUsername(const QString& username)
{
    const QUrl url = normalizedURL();
    if (url.scheme().isEmpty())
        return;
    if (!url.userName().isEmpty() && url.userName() == username)
        return;
    const QUrl changed = VLGitURLHelpers::URLBySettingUser(url, username);
    // The scp test still sees the old string, since the assignment comes last: "bob@host:repo.git"
    // given "ada" stays in scp form. Other URLs are written fully encoded, so an escape such as
    // %20 survives the next parse.
    m_URLString = isSCPStyleSSH() ? SCPURLStringToNSURLTransformer::SCPURLStringFromNSURL(changed)
                                  : changed.toString(QUrl::FullyEncoded);
}

QString VLGitRemoteURL::host() const
{
    return normalizedURL().host();
}

std::optional<int> VLGitRemoteURL::port() const
{
    const int port = normalizedURL().port();
    return port < 0 ? std::nullopt : std::optional<int>(port);
}

QString VLGitRemoteURL::path() const
{
    return normalizedURL().path();
}

QString VLGitRemoteURL::repositoryName() const
{
    if (!isValid())
        return {};
    return VLGitRepository::repositoryNameForURL(normalizedURL());
}

bool VLGitRemoteURL::isValid() const
{
    const QUrl url = normalizedURL();
    if (!url.isValid() || !ValidSchemes.contains(url.scheme().toLower()))
        return false;
    if (url.isLocalFile() || url.scheme().toLower() == QLatin1String("file"))
        return !url.path().isEmpty() && url.path().startsWith(QLatin1Char('/'));
    return !url.host().isEmpty();
}

bool VLGitRemoteURL::requiresAuthentication() const
{
    return VLGitURLHelpers::requiresAuthentication(normalizedURL());
}

bool VLGitRemoteURL::isSCPStyleSSH() const
{
    return SCPURLStringToNSURLTransformer::isSCPURLString(m_URLString);
}
