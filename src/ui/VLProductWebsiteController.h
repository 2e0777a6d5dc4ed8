#pragma once

#include <QString>
#include <QUrl>

// The addresses of the product website and opening them in the user's browser.
class VLProductWebsiteController {
public:
    static QUrl websiteURL();
    static QUrl quickStartWebsiteURL();
    static QUrl helpWebsiteURL();
    // A relative path below the help section; ".." cannot leave it.
    static QUrl helpWebsiteURLWithPath(const QString& path);

    void openHelpWebsiteWithPath(const QString& path) const;
};
