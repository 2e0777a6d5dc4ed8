#pragma once

#include "ZODivBlameParser.h"

#include <QHash>
#include <QList>
#include <map>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class GitCancellationToken;
class ZODivRepository;

// The blame of one file at one commit: its runs of lines in file order, neighbours of one commit
// with consecutive original lines merged as `--porcelain` merges them (`--incremental` reports
// them apart, often one line each), and the commits they name.
class ZODivBlame {
public:
    // Merges the run with its neighbours; runs arrive in any order and never overlap.
    void addGroup(const ZODivBlameGroup& group, const ZODivBlameCommit& commit);
    QList<ZODivBlameGroup> groups() const;
    qsizetype groupCount() const { return qsizetype(m_groups.size()); }
    const ZODivBlameCommit* commitForHash(const QString& commitHash) const;
    // The commit of each line, index 0 for line 1; lines no run covers read empty.
    QStringList commitHashesOfLines() const;

    // Runs `git blame --incremental` on the file at the commit and hands each run to the handler
    // as git reports it, on the calling thread. The revision is resolved first: git's blame
    // refuses "--end-of-options". An empty revision blames the working tree's file, its uncommitted
    // lines under the null hash. Cancelling kills git and fails with Cancelled.
    static bool enumerateBlameForFilePath(const QString& filePath, const QString& revision,
                                          const ZODivRepository& repository,
                                          const std::shared_ptr<GitCancellationToken>& cancellationToken,
                                          const ZODivBlameParser::Handler& handler, ErrorPtr* error);
    static std::optional<ZODivBlame> blameForFilePath(const QString& filePath, const QString& revision,
                                                      const ZODivRepository& repository, ErrorPtr* error);

private:
    std::map<quint64, ZODivBlameGroup> m_groups; // by first final line
    QHash<QString, ZODivBlameCommit> m_commits;
};
