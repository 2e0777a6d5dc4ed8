/*
 * Reads owner and repository names out of a Git remote URL, compares such a URL with a service
 * repository's known addresses, and builds the identifier that a remote's configuration keeps for
 * an account. The three name queries share namesOf(), which normalises the URL, cuts its path into
 * segments and reads them by the service's API family. Matching and the identifier rest on
 * normalizedRemoteURL() as well, so a change there shifts names, matches and identifiers together.
 * Nothing is cached: a query parses its URL afresh.
 */
#include "VLServiceRemoteURLReader.h"

#include "VLService.h"
#include "VLServiceAPIFamily.h"
#include "VLServiceAccount.h"
#include "VLServiceHostURLMatcher.h"
#include "VLServiceRepository.h"
#include "VLVisualStudioToAzureDevOpsURLTransformer.h"

#include <QCryptographicHash>

namespace {

// The path's segments, decoded, below the service's own path (a server under "/gitlab").
QStringList pathSegments(const QUrl& url, const VLService& service)
{
    QString path = url.path(QUrl::FullyDecoded);
    const QUrl apiURL = service.apiURL();
    const bool ownHost = apiURL.host().compare(url.host(), Qt::CaseInsensitive) == 0;
    // Only an http or https URL on the API's own host can carry the server's base path; an ssh
    // path is split whole.
    if (ownHost && url.scheme().startsWith(QLatin1String("http"))) {
        // A self-hosted server's repositories lie below its address, never below its API's.
        QString base = apiURL.path(QUrl::FullyDecoded);
        // Cutting the API's suffix leaves the web base: "/gitlab/api/v4" and "/gitlab/api/v4/"
        // both give "/gitlab".
        for (const QString& api :
             {QStringLiteral("/api/v3"), QStringLiteral("/api/v4"), QStringLiteral("/rest/api/1.0")})
            if (base.endsWith(api) || base.endsWith(api + QLatin1Char('/')))
                base = base.left(base.lastIndexOf(api));
        // A base left as "/" becomes empty here and strips nothing; one still ending in "/" would
        // fail the prefix test below, which adds its own.
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        // The added "/" keeps the match to whole segments: base "/gitlab" turns "/gitlab/team/app"
        // into "/team/app" but leaves "/gitlab2/team/app" alone.
        if (!base.isEmpty() && path.startsWith(base + QLatin1Char('/')))
            path = path.mid(base.size());
    }
    QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return segments;
}

// What one URL names. Empty strings mean that the path did not fit the service's layout.
struct Names {
    QString owner;
    QString repository;
    bool organization = false;
};

// Reads the names by the layout of the service's API family. A path of another shape is no error:
// it gives empty names.
Names namesOf(const VLService& service, const QString& remoteURL)
{
    // Normalising first removes ".git", the query and a trailing slash, which would otherwise end
    // up in the repository's name.
    const QUrl url = VLServiceRemoteURLReader::normalizedRemoteURL(remoteURL);
    Names names;
    if (!url.isValid())
        return names;
    QStringList segments = pathSegments(url, service);
    if (segments.isEmpty())
        return names;
    switch (apiFamily(service.type())) {
    case VLServiceAPIFamily::GitHub:
    case VLServiceAPIFamily::Bitbucket:
        // Exactly two segments, so a web page such as "/team/app/issues" names no repository.
        if (segments.size() == 2) {
            names.owner = segments[0];
            names.repository = segments[1];
        }
        break;
    case VLServiceAPIFamily::GitLab:
        // "user/project", "group/subgroup/project"; nothing after a "/-/" of the web pages.
        if (segments.size() >= 2 && !segments.contains(QStringLiteral("-"))) {
            // The last segment goes first, then the rest is the owner: "group/subgroup/project"
            // gives repository "project" and owner "group/subgroup".
            names.repository = segments.takeLast();
            names.owner = segments.join(QLatin1Char('/'));
        }
        break;
    case VLServiceAPIFamily::Stash:
        // https: "/scm/PRJ/repo" or "/scm/~user/repo"; ssh: "/PRJ/repo" or "/~user/repo".
        if (segments.size() == 3 && segments[0] == QLatin1String("scm"))
            segments.removeFirst();
        if (segments.size() == 2) {
            names.repository = segments[1];
            // "~" marks a personal repository: "~user/repo" gives owner "user" and no
            // organisation, "PRJ/repo" gives owner "PRJ" and an organisation.
            names.organization = !segments[0].startsWith(QLatin1Char('~'));
            names.owner = names.organization ? segments[0] : segments[0].mid(1);
        }
        break;
    case VLServiceAPIFamily::AzureDevOps: {
        names.organization = true;
        const qsizetype git = segments.indexOf(QStringLiteral("_git"));
        // The index must be above 0 for a project to stand before "_git", and exactly one segment
        // must follow. "/org/project/_git/repo" has the index 2 and 4 segments, giving "project"
        // and "repo".
        if (git > 0 && git + 2 == segments.size()) {
            // ".../<project>/_git/<repository>"
            names.owner = segments[git - 1];
            names.repository = segments[git + 1];
        } else if (segments.size() == 4 && segments[0] == QLatin1String("v3")) {
            // ssh: "v3/<organisation>/<project>/<repository>"
            names.owner = segments[2];
            names.repository = segments[3];
        }
        break;
    }
    case VLServiceAPIFamily::Beanstalk:
    case VLServiceAPIFamily::Custom:
        // No owner layout is assumed for these families, so the last segment alone is read and the
        // owner stays empty.
        names.repository = segments.last();
        break;
    case VLServiceAPIFamily::None:
        break;
    }
    if (names.repository.isEmpty())
        names.owner.clear();
    return names;
}

QUrl withoutUser(QUrl url)
{
    url.setUserInfo({});
    return url;
}

} // namespace

QUrl VLServiceRemoteURLReader::normalizedRemoteURL(const QString& remoteURL)
{
    QUrl url = VLServiceHostURLMatcher::URLFromGitRemoteURL(remoteURL.trimmed());
    if (!url.isValid() || url.isEmpty() || url.host().isEmpty())
        return {};
    url = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment |
                       QUrl::StripTrailingSlash);
    url.setScheme(url.scheme().toLower());
    url.setHost(url.host().toLower());
    QString path = url.path(QUrl::FullyEncoded);
    // The trailing slash is already gone, so ".git/" is caught as well; the loop below then
    // removes a slash that stood before ".git".
    if (path.endsWith(QLatin1String(".git"), Qt::CaseInsensitive))
        path.chop(4);
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path, QUrl::TolerantMode);
    // An explicit default port equals none: ":443" on https is dropped, while ":8443" stays and
    // tells two servers apart.
    if ((url.scheme() == QLatin1String("https") && url.port() == 443) ||
        (url.scheme() == QLatin1String("http") && url.port() == 80) ||
        (url.scheme() == QLatin1String("ssh") && url.port() == 22))
        url.setPort(-1);
    return url;
}

QString VLServiceRemoteURLReader::repositoryOwnerName(const VLService& service, const QString& remoteURL)
{
    return namesOf(service, remoteURL).owner;
}

QString VLServiceRemoteURLReader::repositoryName(const VLService& service, const QString& remoteURL)
{
    return namesOf(service, remoteURL).repository;
}

bool VLServiceRemoteURLReader::isOrganizationRepository(const VLService& service, const QString& remoteURL)
{
    return namesOf(service, remoteURL).organization;
}

bool VLServiceRemoteURLReader::serviceRepositoryMatchesRemoteURL(const VLServiceRepository& repository,
                                                                 const QString& remoteURL)
{
    const QUrl wanted = normalizedRemoteURL(remoteURL);
    // An invalid URL must stop here, since an unreadable candidate also normalises to an empty URL
    // and would compare equal.
    if (!wanted.isValid())
        return false;
    QStringList known;
    if (!repository.cloneURL().isEmpty()) {
        const QString clone = repository.cloneURL().toString();
        known << clone;
        const QUrl current =
            VLVisualStudioToAzureDevOpsURLTransformer::transformedURL(withoutUser(repository.cloneURL()));
        const QUrl legacy = VLVisualStudioToAzureDevOpsURLTransformer::reverseTransformedURL(
            withoutUser(repository.cloneURL()));
        // The transformer returns an empty URL for a host that is not its own, so other services
        // add no further forms.
        for (const QUrl& form : {current, legacy})
            if (form.isValid() && !form.isEmpty())
                known << form.toString();
    }
    if (!repository.sshURLString().isEmpty())
        known << repository.sshURLString();
    for (const QString& candidate : std::as_const(known))
        if (normalizedRemoteURL(candidate) == wanted)
            return true;
    return false;
}

QString VLServiceRemoteURLReader::gitRemoteConfigIdentifier(const VLServiceAccount& account)
{
    const auto service = account.service();
    if (!service || account.username().isEmpty())
        return {};
    const QString typeName = VLService::serviceTypeNameForServiceType(service->type());
    // Stored identifiers are compared with this text's hash: changing the order, the separator or
    // the normalisation would stop them from matching. The user name enters as written, letter
    // case included.
    const QString text = QStringList{typeName, normalizedRemoteURL(service->apiURL().toString()).toString(),
                                     account.username()}
                             .join(QLatin1Char(';'));
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}
