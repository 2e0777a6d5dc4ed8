#pragma once

#include "ZODivIndexEntry.h"
#include "ZODivWorkingTreeEntry.h"

#include <QByteArray>
#include <QList>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// The one reader of `git status --porcelain=v2 -z` and of `git ls-files -z -s -v`.
class ZODivStatusParser {
public:
    // Entries in git's order; OutputParse naming the bad record when the output is not that format.
    static std::optional<QList<ZODivWorkingTreeEntry>> entriesFromPorcelainV2Output(const QByteArray& output,
                                                                                    ErrorPtr* error);
    static std::optional<QList<ZODivIndexEntry>> indexEntriesFromStageListOutput(const QByteArray& output,
                                                                                 ErrorPtr* error);
    // The folders (named with a trailing "/") among NUL-separated paths of `git ls-files -z
    // --directory` or `git check-ignore -z`, without their "/".
    static QList<QByteArray> folderPathsFromPathListOutput(const QByteArray& output);
    // The NUL-separated paths of `--name-only -z`, appended to `paths` unless already there.
    static void appendPathsFromPathListOutput(const QByteArray& output, QList<QByteArray>& paths);
};
