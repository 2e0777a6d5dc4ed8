#pragma once

#include <QString>
#include <QUrl>

// What the activity store needs of a clone when it is enqueued, taken on the enqueuing thread.
struct VLGitCloneActivityInfo {
    QString identifier;
    QString remoteURLString;
    QUrl destinationURL;
    qint64 scmType = 1;
    qint64 serviceType = 0;
    QString serviceIdentifier;
    QString serviceAccountIdentifier;
    bool clonesBareRepository = false;
    bool initializesSubmodules = false;
    bool usesLFSClone = false;
};
