#pragma once

#include "Error.h"
#include "VLGitRemoteConnection.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <functional>

// The one entry point for clones: builds the clone operation the options ask for and runs it on
// the shared cloning queue. Handlers run on the main queue with the clone's error (null on
// success, the cancellation error when cancelled).
class VLGitCloneManager {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;

    // Each answers the clone's identifier, that of its activity.
    QString cloneRepositoryAtRemoteURL(const QString& remoteURL, const QUrl& destinationURL,
                                       const VLGitRemoteConnectionPtr& remoteConnection,
                                       const QVariantMap& options, CompletionHandler completionHandler);
    QString cloneSVNRepositoryAtRemoteURL(const QString& remoteURL, const QUrl& destinationURL,
                                          const VLGitRemoteConnectionPtr& remoteConnection,
                                          const QVariantMap& options, CompletionHandler completionHandler);
    void cancelCloneWithUUID(const QString& uuid) const;
    QStringList allCloneOperationUUIDs() const;
};
