#pragma once

#include "ObjectID.h"
#include "VLProgress.h"

#include <QString>
#include <QVariantMap>
#include <memory>

// What a working-copy action tells the activity registry about its running change.
struct VLGitWorkingCopyActivityInfo {
    QString identifier; // the action's identifier
    ObjectID repositoryID;
    qint64 updateAction = 0; // a VLGitWorkingCopyUpdateAction
    QVariantMap userInfo;
    std::shared_ptr<VLProgress> progress;
};
