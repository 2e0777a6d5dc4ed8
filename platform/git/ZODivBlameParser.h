#pragma once

#include "ZODivBlameCommit.h"
#include "ZODivBlameGroup.h"

#include <QByteArray>
#include <QHash>
#include <functional>
#include <memory>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// Reads `git blame --incremental` or `--porcelain` output chunk by chunk and passes on each run of
// lines as soon as it is complete, with its commit's fields (git prints those once per commit).
// A run ends at its "filename" line (always there in incremental output) or at its first text
// line (porcelain prints the file name only with a commit's fields).
class ZODivBlameParser {
public:
    using Handler = std::function<void(const ZODivBlameGroup& group, const ZODivBlameCommit& commit)>;
    explicit ZODivBlameParser(Handler handler);

    void feed(const QByteArray& chunk);
    // False with OutputParse when a line was malformed or the output ended inside a run.
    bool finish(ErrorPtr* error);

    // "a\"b" with git's C escapes (octal bytes included) back to its bytes; other text unchanged.
    static QByteArray unquotedPath(const QByteArray& path);

private:
    void parseLine(QByteArrayView line);
    void completeGroup();

    Handler m_handler;
    QByteArray m_pending;
    QHash<QString, ZODivBlameCommit> m_commits;
    QHash<QString, QByteArray> m_lastFilePaths;
    ZODivBlameGroup m_group;
    bool m_isInGroup = false;
    QByteArray m_failedLine;
    bool m_hasFailed = false;
};
