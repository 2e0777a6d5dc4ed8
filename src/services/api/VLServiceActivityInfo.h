#pragma once

#include "Error.h"
#include "ObjectID.h"
#include "VLServiceActivityStatus.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

class VLServiceOperation;

// A snapshot of one service operation, taken on whatever thread the queue learns of its enqueue,
// start or finish, and applied to its activity on the main thread.
struct VLServiceActivityInfo {
    static VLServiceActivityInfo serviceActivityInfoWithServiceOperation(const VLServiceOperation& operation);

    ObjectID serviceAccountID;
    ObjectID serviceRepositoryID;
    QString identifier;
    QString name;
    QString operationClassName;
    // The class identity the pull-request list header asks about.
    bool isUpdatePullRequestsOperation = false;
    QDateTime dateStarted;
    QDateTime dateFinished;
    QVariantMap parameters;
    ErrorPtr error;
    VLServiceActivityStatus status = VLServiceActivityStatus::NotSet;
};
