#pragma once

#include <QString>
#include <QList>
#include <QStringList>

// A local branch as git lists it, or the detached HEAD (no full ref name).
struct ZODivBranch {
    QString fullRefName;
    QString refName;
    QString commitHash; // empty for the detached record of an unborn HEAD
    bool isHead = false;
    // The upstream's remote ("." for a branch of this repository; empty when nothing is tracked)
    // and the upstream's full ref names: remote-tracking refs, or local branches for ".".
    QString trackedRemoteName;
    QStringList trackedRefNames;
    quint64 commitsAhead = 0;
    quint64 commitsBehind = 0;
    // The upstream is configured but its ref no longer exists.
    bool isUpstreamGone = false;
    // Git's "@{push}": the remote-tracking ref a plain `git push` of the branch updates, after
    // push.default, remote.pushDefault and branch.<name>.pushRemote; empty where git would refuse
    // ("simple" to an upstream of another name) or push nothing.
    QString pushRefName;
    // The git-svn remote and its remote-tracking ref that the branch's history came from
    // (ZODivBranchCommands::readSVNTrackings); empty without one.
    QString trackedSVNRemoteName;
    QString trackedSVNRefName;

    bool isDetachedHead() const { return fullRefName.isEmpty(); }
};
