#pragma once

#include "ZODivBranch.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// A remote of the repository's configuration as git reads it: a "remote.<name>" section, or a
// "svn-remote.<name>" section of git-svn, with the remote-tracking branches it owns.
struct ZODivRemote {
    QString name;
    QString URL;     // the last "url" set, before any "insteadOf" rewriting; empty when none
    QString pushURL; // the last "pushurl" set
    // The URL git fetches from when a "url.<base>.insteadOf" of the configuration rewrites URL;
    // empty when none does (and for git-svn remotes, which git-svn reaches as written).
    QString rewrittenURL;
    bool isSVNRemote = false;
    // The path under "refs/remotes/" that git-svn puts before branch names ("origin/"), and the
    // Subversion repository's identifier, as far as git-svn has fetched.
    QString SVNPrefix;
    QString SVNUUID;
    bool skipsDefaultUpdate = false;
    bool skipsFetchAll = false;
    // Every key of the section, lower-cased ("url", "vlprivatekeypath"), with all its values in
    // the order git reads them.
    QMap<QString, QStringList> config;
    QStringList fetchRefSpecs;
    QStringList pushRefSpecs;
    QStringList SVNTrunkRefSpecs;
    QStringList SVNBranchRefSpecs;
    QStringList SVNTagRefSpecs;
    // Its remote-tracking branches; the one that its symbolic "HEAD" names has isHead set.
    QList<ZODivBranch> branches;

    // The last value of a key of the section; empty when the key is not set.
    QString lastConfigValue(const QString& key) const;
};
