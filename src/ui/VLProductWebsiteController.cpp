/*
 * Builds the site's addresses from one base, so that a change there reaches each section, and
 * hands help pages to the desktop's browser.
 */
#include "VLProductWebsiteController.h"

#include <QDesktopServices>
#include <QDir>

QUrl VLProductWebsiteController::websiteURL()
{
    return QUrl(QStringLiteral("https://www.kadrano.com/velto/"));
}

QUrl VLProductWebsiteController::quickStartWebsiteURL()
{
    // Resolving appends to the base only because that ends in a slash; otherwise its last part
    // would be replaced.
    return websiteURL().resolved(QUrl(QStringLiteral("quick-start/")));
}

QUrl VLProductWebsiteController::helpWebsiteURL()
{
    return websiteURL().resolved(QUrl(QStringLiteral("help/")));
}

QUrl VLProductWebsiteController::helpWebsiteURLWithPath(const QString& path)
{
    // "a//b/../c" becomes "/a/c" and then "a/c"; an empty path leaves the help section's own
    // address.
    QString cleaned = QDir::cleanPath(QLatin1Char('/') + path);
    while (cleaned.startsWith(QLatin1Char('/')))
        cleaned.remove(0, 1);
    QUrl url = helpWebsiteURL();
    url.setPath(url.path() + cleaned);
    return url;
}

void VLProductWebsiteController::openHelpWebsiteWithPath(const QString& path) const
{
    QDesktopServices::openUrl(helpWebsiteURLWithPath(path));
}
