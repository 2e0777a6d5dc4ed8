#pragma once

#include "GitRunner.h"
#include "ZODivRemote.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivRepository;

// The folders of a Subversion repository that git-svn maps: the standard trunk, branches and tags,
// or the ones given (each relative to the URL).
struct ZODivSVNLayout {
    bool isStandard = true;
    QStringList trunkDirectories;
    QStringList branchDirectories;
    QStringList tagDirectories;

    // The folders of a comma-separated list, trimmed: a folder's name may hold spaces.
    static QStringList directoriesOfText(const QString& text);
    // git-svn files the branches of every branches folder under one name, so that namesakes in two
    // folders became one branch of joined histories: with several folders, each folder's mapping
    // ("<folder>/*:<refs><folder>/*") keeps its own apart.
    static QString folderMapping(const QString& folder, const QString& refs);
};

// What the remotes are read from: the remote sections and URL rewrites of the configuration, the
// remote-tracking refs and, with a git-svn remote, git-svn's metadata. Equal listings give equal remotes.
struct ZODivRemotesListing {
    QByteArray configOutput; // empty when the repository has no remote and no URL rewrite
    QByteArray refOutput;
    QByteArray svnMetadata;
};

// The remotes of a repository: read, added, renamed and removed with `git remote` and
// `git config`, and reached with `git ls-remote`.
namespace ZODivRemoteCommands {

// Every remote and git-svn remote, in the order of the configuration, from one read of the
// configuration and one `for-each-ref refs/remotes/` (git-svn's metadata only when it has remotes).
std::optional<QList<ZODivRemote>> allRemotes(const ZODivRepository& repository, ErrorPtr* error);
// The same in two steps, for a reader that keeps the listing to tell an unchanged one at once.
std::optional<ZODivRemotesListing> remotesListing(const ZODivRepository& repository, ErrorPtr* error);
QList<ZODivRemote> remotesFromListing(const ZODivRepository& repository, const ZODivRemotesListing& listing);
// The remotes of `git config -z --get-regexp` output and `for-each-ref` records of
// "%(refname)%00%(objectname)%00%(symref)%00".
QList<ZODivRemote> remotesFromOutput(const QByteArray& configOutput,
                                     const QList<QList<QByteArray>>& remoteRefRecords);

// A name git takes as a remote's: its refs "refs/remotes/<name>/..." are valid, and it does not
// begin with "-", which later commands would read as an option (git itself accepts "-bad").
bool isValidRemoteName(const QString& name);
// A URL that can be handed to git: not empty, no leading "-", no control characters.
bool isAcceptableRemoteURL(const QString& url);

// Each refuses a name or URL that the checks above refuse with InvalidArgument, running nothing.
bool createRemote(const ZODivRepository& repository, const QString& name, const QString& url,
                  ErrorPtr* error);
// A git-svn remote (`git svn init`), its branches under "refs/remotes/<name>/"; a folder of the
// layout that could be read as an option is refused too.
bool createSVNRemote(const ZODivRepository& repository, const QString& name, const QString& url,
                     const ZODivSVNLayout& layout, ErrorPtr* error);
// A git-svn remote goes with its section and its remote-tracking branches (`git remote` knows none).
bool deleteRemote(const ZODivRepository& repository, const QString& name, ErrorPtr* error);
bool renameRemote(const ZODivRepository& repository, const QString& name, const QString& newName,
                  ErrorPtr* error);

// `git ls-remote --heads` of a URL, outside any repository, with the connection's variables.
GitRunRequest lsRemoteHeadsRequest(const QString& url, const QMap<QString, QString>& environment);
// `git ls-remote --tags` of the remote (by name) for just these tags; the caller adds the
// connection's variables.
std::optional<GitRunRequest> lsRemoteTagsRequest(const ZODivRepository& repository, const QString& remoteName,
                                                 const QStringList& tagNames, ErrorPtr* error);
// The full ref names of `git ls-remote` output ("<hash> TAB <ref>" a line), without the peeled
// "^{}" lines of annotated tags.
QStringList refNamesOfListing(const QByteArray& output);
// Whether the remote (by name) has the branch now, asked over the connection's variables.
std::optional<bool> remoteHasBranch(const ZODivRepository& repository, const QString& remoteName,
                                    const QString& branchName, const QMap<QString, QString>& environment,
                                    ErrorPtr* error);

} // namespace ZODivRemoteCommands
