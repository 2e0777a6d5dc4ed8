#pragma once

#include "ZODivRepository.h"

#include <QStringList>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class GitCancellationToken;

// The repository's external diff tool, as git runs it under one tool name (its command in the
// configuration as "difftool.<name>.cmd"). Made per use on any thread but the main one.
class ZODivDiffTool {
public:
    enum Option : unsigned {
        DirectoryDiff = 1, // both sides as two folders of every changed file ("--dir-diff")
        Cached = 2,        // the index against a revision, HEAD without one ("--cached")
    };

    ZODivDiffTool(ZODivRepository repository, QString diffToolName);

    // `git difftool` of zero to two revisions (a range "A...B" as one) limited to the paths, and
    // waits until the tool has closed: git deletes the files it handed over when it returns. A
    // tool that ends with another code than 0 fails as git does, with what the tool and git wrote.
    // Git's folder comparison (2.39) passes no code of the tool on: there only git's own failures count.
    bool launchWithRevisions(const QStringList& revisions, const QStringList& filePaths, unsigned options,
                             const std::shared_ptr<GitCancellationToken>& cancellationToken,
                             ErrorPtr* error) const;

    // What the working tree compares with as its base: HEAD's commit, or before the first commit
    // the empty tree, as git's own "--cached" compares the index then. None with git's error.
    std::optional<QString> baseRevision(ErrorPtr* error) const;

private:
    ZODivRepository m_repository;
    QString m_diffToolName;
};
