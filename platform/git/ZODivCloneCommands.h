#pragma once

#include "GitRunner.h"
#include "ZODivCommandProgress.h"

#include <QString>
#include <QStringList>
#include <functional>

// Cloning a remote into a new folder, outside any repository: `git clone` (also with the LFS
// filter), `git svn clone`, and the run of either that reports git's progress meter.
namespace ZODivCloneCommands {

struct GitCloneOptions {
    bool isBare = false;
    bool initializesSubmodules = false;
    // Files tracked by LFS are downloaded during the checkout instead of left as pointers; without,
    // they stay pointers also where the user's global configuration has the LFS filter.
    bool usesLFS = false;
};

struct SVNCloneOptions {
    // trunk/, branches/ and tags/; otherwise the folders given (none: the whole remote is trunk).
    bool usesStandardDirectoryLayout = false;
    QStringList trunkDirectories;
    QStringList branchesDirectories;
    QStringList tagsDirectories;
    // "-r <range>" when set: only those revisions; "0:0" reaches the remote and fetches no history.
    QString revisionRange;
};

using ProgressHandler = std::function<void(const ZODivCommandProgress& progress)>;

// `git clone --progress [--bare] [--recurse-submodules] -- <url> <path>`. LFS's own clone command is
// deprecated: the filter is given for this run with -c, and the clone's configuration gets it from
// lfsInstallRequest afterwards.
GitRunRequest gitCloneRequest(const QString& remoteURL, const QString& localPath,
                              const GitCloneOptions& options);
// `git svn clone [--stdlayout | --trunk=… --branches=… --tags=…] [-r <range>] [--username=<the URL's
// user>] -- <url> <path>`.
GitRunRequest gitSVNCloneRequest(const QString& remoteURL, const QString& localPath,
                                 const SVNCloneOptions& options);
// The runs of an SVN clone, in order. git-svn files the branches of every branches folder under one
// name, so that namesakes in two folders became one branch of joined histories: with several branches
// (or tags) folders each folder's own are filed under its name ("svn/features/x"), by `git svn init`,
// the mappings rewritten with `git config`, then `git svn fetch`; otherwise the one clone above.
QList<GitRunRequest> gitSVNCloneRequests(const QString& remoteURL, const QString& localPath,
                                         const SVNCloneOptions& options);
// `git lfs install --local` in a clone, so that later checkouts and pulls filter LFS files too.
GitRunRequest lfsInstallRequest(const QString& localPath);

// Runs one of the requests above to its end on the calling thread, giving each chunk of standard
// error to the progress and then the progress to the handler. Null on success; a cancelled run has
// ended git's process group before this returns with the Cancelled error.
ErrorPtr runCloneRequest(GitRunRequest request, ZODivCommandProgress& progress,
                         const ProgressHandler& progressHandler = {});

} // namespace ZODivCloneCommands
