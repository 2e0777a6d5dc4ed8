/*
 * Rewrites Azure DevOps repository URLs between the organisation-as-host form and the
 * organisation-as-first-path-segment form. Both directions build a new https URL, so only the path
 * and the user name come from the input, and both return an empty URL when the host does not fit.
 */
#include "VLVisualStudioToAzureDevOpsURLTransformer.h"

#include "VLServiceDefaults.h"

#include <QStringList>

namespace {

// Carries over the user name alone; a password is left behind.
QUrl withUser(QUrl url, const QUrl& from)
{
    if (!from.userName().isEmpty())
        url.setUserName(from.userName());
    return url;
}

} // namespace

QUrl VLVisualStudioToAzureDevOpsURLTransformer::transformedURL(const QUrl& legacyURL)
{
    const QString host = legacyURL.host();
    // Exactly three labels pass: "org.visualstudio.com" does, "a.org.visualstudio.com" with four
    // does not.
    const QStringList labels = host.split(QLatin1Char('.'));
    const QString domain = VLServiceDefaults::legacyAzureDevOpsAccountDomain();
    // Whole labels only: "notvisualstudio.com" is another domain.
    if (!legacyURL.isValid() || labels.size() >= 4 || labels.size() < 3 ||
        host.compare(labels.first() + QLatin1Char('.') + domain, Qt::CaseInsensitive) != 0)
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(VLServiceDefaults::azureDevOpsHost());
    url.setPath(QLatin1Char('/') + labels.first() + legacyURL.path());
    return withUser(url, legacyURL);
}

QUrl VLVisualStudioToAzureDevOpsURLTransformer::reverseTransformedURL(const QUrl& currentURL)
{
    if (!currentURL.isValid() ||
        currentURL.host().compare(VLServiceDefaults::azureDevOpsHost(), Qt::CaseInsensitive) != 0)
        return {};
    QStringList components = currentURL.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (components.isEmpty())
        return {};
    // The first segment becomes the host's label: "/org/project/_git/repo" leaves
    // "/project/_git/repo" for the path.
    const QString organisation = components.takeFirst();
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(organisation + QLatin1Char('.') + VLServiceDefaults::legacyAzureDevOpsAccountDomain());
    url.setPath(QLatin1Char('/') + components.join(QLatin1Char('/')));
    return withUser(url, currentURL);
}
