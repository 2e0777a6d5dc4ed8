#pragma once

#include "ZODivDiffChunkLine.h"

#include <QList>
#include <QString>
#include <QStringList>

// What a submodule's own checkout tells of a move of its recorded commit, as `git diff
// --submodule=log` gives it: the subjects of the commits the new commit adds and of those it
// rewinds, newest first, or why they cannot be listed.
struct ZODivSubmoduleCommitRange {
    // Enough to see what moved; more are cut with "…".
    static constexpr qsizetype maximumListedCommits = 10;

    enum class State {
        Listed,
        Added,             // no old commit: the submodule came with the change
        Removed,           // no new commit
        NotCheckedOut,     // no repository of its own at its path here
        CommitsNotPresent, // the submodule has not fetched `unlistedCommitHash`
        NotACommit,        // `unlistedCommitHash` names another kind of object
    };

    State state = State::Listed;
    QString oldCommitHash;
    QString newCommitHash;
    QString unlistedCommitHash;
    // One more than is listed when there are more.
    QStringList newCommitSubjects;
    QStringList rewoundCommitSubjects;

    // The lines a diff shows below the two "Subproject commit" lines: "Submodule <path>
    // <old>..<new>:", then "New commits:" with "  > subject" and "Rewound commits:" with
    // "  < subject", ten each and "…" beyond; or one line saying what was not listed and why.
    QList<ZODivDiffChunkLine> descriptionLines(const QString& path) const;

    friend bool operator==(const ZODivSubmoduleCommitRange&, const ZODivSubmoduleCommitRange&) = default;
};
