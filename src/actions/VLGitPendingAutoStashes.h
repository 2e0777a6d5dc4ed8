#pragma once

#include <QString>
#include <QStringList>

class VLGitRepository;

// The auto-stashes of a repository that are to be put back (by their commit hashes, oldest first),
// kept in the user defaults and written through at once: a Velto that dies between saving and
// putting back leaves them listed, so that the next window can say where the changes are.
// Main thread only.
class VLGitPendingAutoStashes {
public:
    static QStringList commitHashes(const VLGitRepository& repository);
    static void addCommitHash(const VLGitRepository& repository, const QString& commitHash);
    static void removeCommitHash(const VLGitRepository& repository, const QString& commitHash);
};
