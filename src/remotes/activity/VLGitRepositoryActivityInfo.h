#pragma once

#include "Error.h"
#include "ObjectID.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <optional>

class VLGitRepositoryOperation;

enum class VLGitRepositoryActivityStatus { Running = 1, Failed = 2, Finished = 3, Cancelled = 4 };

// A snapshot of one run of a repository operation, taken on the operation's thread and handed to
// the repository activity log on the main thread.
struct VLGitRepositoryActivityInfo {
    QString identifier;
    QString name;
    QDateTime dateStarted;
    QDateTime dateFinished;
    QVariantMap parameters;
    VLGitRepositoryActivityStatus status = VLGitRepositoryActivityStatus::Running;
    int operationType = 0;
    ObjectID repositoryID;
    ErrorPtr error;

    // None for an operation of no repository. Running while unfinished, even with an error;
    // cancelled before failed.
    static std::optional<VLGitRepositoryActivityInfo>
    repositoryActivityInfoWithRepositoryOperation(const VLGitRepositoryOperation& operation);
};
