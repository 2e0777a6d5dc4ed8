#pragma once

#include "ObjectID.h"

#include <QHash>
#include <QString>
#include <mutex>

// The remote URLs of a repository's configuration that carry a password, by their form without
// it, for this run of Velto only: the store and the screen keep a URL without its password, and a
// URL written back to the configuration (an undo, a restore, a connection stored again) gets the
// password git had. Never written anywhere. Any thread.
class VLGitRemoteURLCredentials {
public:
    static VLGitRemoteURLCredentials& sharedCredentials();

    // The form of a configured URL that Velto keeps and shows; remembers the URL when that differs,
    // and forgets an earlier one with a password when the configuration now holds none.
    QString keptURLForConfiguredURL(const ObjectID& repositoryID, const QString& configuredURL);
    // The URL to write to the configuration for a kept one: the configured one it was made from,
    // else the URL itself.
    QString configuredURLForKeptURL(const ObjectID& repositoryID, const QString& keptURL) const;

private:
    VLGitRemoteURLCredentials() = default;

    mutable std::mutex m_mutex;
    QHash<QString, QHash<QString, QString>> m_configuredURLs; // by repository, by kept URL
};
