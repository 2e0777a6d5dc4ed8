#pragma once

#include "VLGitRemoteActivity.h"

#include "Error.h"
#include "ObjectID.h"

#include <QString>
#include <optional>

class VLGitRemoteOperation;

// One remote run at one moment, as the repository queue hands it to the activity log: started
// (against a remote, or a bare URL of a repository), failed, finished or cancelled.
struct VLGitRemoteActivityInfo {
    QString identifier;
    ObjectID remoteID;
    ObjectID repositoryID;
    QString remoteURLString;
    VLGitRemoteActivityStatus status = VLGitRemoteActivityStatus::Active;
    VLGitRemoteOperationType type = VLGitRemoteOperationType::Fetch;
    QString refSpec;
    ErrorPtr error;
    QString output;
    // Started by Velto on its own (an automatic fetch).
    bool isUnattended = false;

    static VLGitRemoteActivityInfo activeRemoteActivityInfoWithIdentifier(const QString& identifier,
                                                                          const ObjectID& remoteID,
                                                                          VLGitRemoteOperationType type,
                                                                          const QString& refSpec);
    // A run of the repository against a bare URL.
    static VLGitRemoteActivityInfo activeRemoteActivityInfoWithIdentifier(const QString& identifier,
                                                                          const QString& remoteURLString,
                                                                          VLGitRemoteOperationType type,
                                                                          const QString& refSpec,
                                                                          const ObjectID& repositoryID);
    static VLGitRemoteActivityInfo cancelledRemoteActivityInfoWithIdentifier(const QString& identifier);
    static VLGitRemoteActivityInfo finishedRemoteActivityInfoWithIdentifier(const QString& identifier,
                                                                            const QString& output);
    static VLGitRemoteActivityInfo errorRemoteActivityInfoWithIdentifier(const QString& identifier,
                                                                         const QString& output,
                                                                         const ErrorPtr& error);

    // The run of the operation as it stands (of a stored remote, or of the repository at a bare
    // URL); none for one against the repository itself, which leaves no record.
    static std::optional<VLGitRemoteActivityInfo>
    remoteActivityInfoWithRemoteOperation(const VLGitRemoteOperation& remoteOperation);
};
