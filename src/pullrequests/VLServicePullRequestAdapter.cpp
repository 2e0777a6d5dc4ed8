#include "VLServicePullRequestAdapter.h"

QUrl VLServicePullRequestAdapter::webURLFromString(const QString& string)
{
    // Most comments name no page: nothing to read.
    if (string.isEmpty())
        return {};
    const QUrl url(string.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return {};
    return url;
}
