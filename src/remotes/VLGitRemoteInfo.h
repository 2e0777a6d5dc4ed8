#pragma once

#include "ObjectID.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteConnectionOptionsInfo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class VLGitRemote;

// The entries of deleted remotes' own configuration sections, by remote name, as the deletion read them.
using VLGitRemovedRemoteSections = QHash<QString, QList<std::pair<QString, QString>>>;

// A remote as it was when a command took it, for actions and operations on any thread; its
// connections are made then, so that later changes of the record do not reach a running command.
struct VLGitRemoteInfo {
    ObjectID remoteID;
    QString name;
    QString uuid;
    QString pushURL;
    bool skipsDefaultUpdate = false;
    bool skipsFetchAll = false;
    QString url;
    QList<VLGitRemoteConnectionOptionsInfo> connectionOptions;
    QStringList fetchRefSpecs;
    QStringList pushRefSpecs;
    bool isSVNRemote = false;
    // A git-svn remote's lists, so that a deleted one comes back with its layout.
    QStringList svnTrunkRefSpecs;
    QStringList svnBranchRefSpecs;
    QStringList svnTagRefSpecs;
    // The local branches whose upstream is on this remote, each with that upstream's
    // remote-tracking ref: git's removal of the remote takes their tracking with it.
    QList<std::pair<QString, QString>> trackingBranches;
    // The remote's own configuration sections (key, value) as git had them when it was deleted, in
    // file order, then the push default and branches' push remotes that named it: a restore writes
    // them back as they were, keys the record does not keep (tagopt, prune, uploadpack...) included.
    // Empty in a snapshot of the record.
    QList<std::pair<QString, QString>> configurationEntries;
    // Null without a fetch URL.
    VLGitRemoteConnectionPtr downstreamRemoteConnection;
    VLGitRemoteConnectionPtr upstreamRemoteConnection;

    static VLGitRemoteInfo remoteInfoWithRemote(const VLGitRemote& remote);
    // The connection of a side of the record: its stored options' for that URL, else its URL's alone.
    static std::shared_ptr<VLGitRemoteConnection> remoteConnectionOfRemote(const VLGitRemote& remote,
                                                                           VLGitRemoteConnectionType side);
};
