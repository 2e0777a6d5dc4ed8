#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class VLGitRepository;

// The auto-stashes of a repository that are to be put back (by their commit hashes, oldest first),
// kept in the user defaults, whose writer thread writes each change at once: a Velto that dies
// between saving and putting back leaves them listed, so that the next window can say where the
// changes are. Reads see every change made. Main thread only.
class VLGitPendingAutoStashes {
public:
    static QStringList commitHashes(const VLGitRepository& repository);
    // `recorded` runs on the main queue once the note is on disk: what could leave the stash behind
    // starts only then.
    static void addCommitHash(const VLGitRepository& repository, const QString& commitHash,
                              std::function<void()> recorded);
    static void removeCommitHash(const VLGitRepository& repository, const QString& commitHash);
};
