/*
 * Reads page addresses strictly, as a QUrl or as the text a record keeps.
 */
#include "VLServicePullRequestAdapter.h"

#include "VLServiceURLSpelling.h"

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

QString VLServicePullRequestAdapter::webURLStringFromString(const QString& string)
{
    // Most comments name no page.
    if (string.isEmpty())
        return {};
    if (VLServiceURLSpelling::isPlainHTTPAddress(string))
        return string;
    return VLServiceURLSpelling::storedSpelling(webURLFromString(string));
}
