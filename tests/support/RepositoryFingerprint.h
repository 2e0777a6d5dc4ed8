#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <iosfwd>

// Everything of a repository that a user could lose: HEAD and every ref, the index with its stages,
// the bytes and modes of every file in the working tree (tracked, untracked and ignored), the
// operation in progress and the stashes. Two fingerprints compare equal when nothing of that differs;
// `differences` names what does, for a test's failure message.
class RepositoryFingerprint {
public:
    // Reads the repository whose working tree (or, for a bare repository, Git directory) is `path`.
    static RepositoryFingerprint of(const QString& path);

    bool operator==(const RepositoryFingerprint& other) const = default;
    // One line per part that differs ("index: ...", "file notes.txt: ..."); empty when equal.
    QStringList differences(const RepositoryFingerprint& other) const;

    QString head;                       // "ref: refs/heads/main" or a commit's hash
    QMap<QString, QString> refs;        // refname -> object, refs/stash included
    QByteArray index;                   // `git ls-files -s -z`: mode, object, stage and path per entry
    QMap<QString, QByteArray> files;    // path in the working tree -> mode and bytes (a link: its target)
    QStringList operationsInProgress;   // "merge", "rebase", "am", "cherry-pick", "revert", "bisect"
    QStringList stashes;                // `git stash list`: hash and message, newest first
};

// Lets GoogleTest print a fingerprint as its HEAD, refs and file names when an assertion fails.
void PrintTo(const RepositoryFingerprint& fingerprint, std::ostream* out);
