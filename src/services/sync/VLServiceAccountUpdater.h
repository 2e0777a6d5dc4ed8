#pragma once

#include <QStringList>
#include <QUrl>

class VLServiceAccount;
class VLServiceAccountAdapter;

// Merges a fetched profile into an account record; never saves. Only values that differ are
// written, and the update stamp only with them, so an unchanged profile leaves no change behind.
class VLServiceAccountUpdater {
public:
    // The names of the attributes changed and not yet saved.
    static QStringList updateServiceAccount(VLServiceAccount& serviceAccount,
                                            const VLServiceAccountAdapter& fetchedServiceAccount);

    // An address a browser can open: http(s) with a host.
    static bool isValidWebURL(const QUrl& url);
};
