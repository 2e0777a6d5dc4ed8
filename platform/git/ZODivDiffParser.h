#pragma once

#include "ZODivDiff.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// The one parser of `git diff`/`diff-tree` output made with "--raw -z -p" (and core.quotePath
// on): NUL-separated raw records first, then the patch. Paths come from the raw records; each
// patch section is matched to its record by the header git writes for that record's paths.
class ZODivDiffParser {
public:
    // `isComplete` false: reading stopped early; records whose patch was not read whole come
    // back with isTooLarge and no chunks. Malformed output fails with OutputParse.
    // Without `readsChunks` the diffs are summaries: their lines are checked and counted, not kept.
    static std::optional<QList<ZODivDiff>> diffsFromOutput(const QByteArray& output, bool isComplete,
                                                           ErrorPtr* error, bool readsChunks = true);
    // A summary with its chunks, read from its patch bytes; any other diff as it is.
    static ZODivDiff diffWithChunks(const ZODivDiff& diff);

    // Lines added and deleted by path (the new path of a rename), from "--numstat -z" output;
    // binary files, which git counts as "-", are left out. Malformed output fails with OutputParse.
    struct LineCounts {
        qint64 added = 0;
        qint64 deleted = 0;
    };
    static std::optional<QHash<QByteArray, LineCounts>> lineCountsFromNumstatOutput(const QByteArray& output,
                                                                                    ErrorPtr* error);
    // Summaries without patch from "--raw --numstat -z" output (the raw records, then the counts):
    // each record's counts are git's; a file git counts as "-" is binary, without counts.
    // Malformed output fails with OutputParse.
    static std::optional<QList<ZODivDiff>> summariesFromRawNumstatOutput(const QByteArray& output, ErrorPtr* error);

    // A path as git writes it in patch headers: C-quoted when it holds control characters,
    // quotes, backslashes or non-ASCII bytes.
    static QByteArray quotedPath(const QByteArray& path);
};
