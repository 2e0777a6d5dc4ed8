#pragma once

#include "ZODivEnumerations.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivRepository;

enum ZODivTreeEntryOption : unsigned {
    ZODivTreeEntryOptionRecursive = 1, // the whole tree, folders included, not only its top level
    // With the above: files and submodules only, without the folders on the way.
    ZODivTreeEntryOptionFilesOnly = 2,
};
using ZODivTreeEntryOptions = unsigned;

// One entry of a revision's tree, as `git ls-tree` lists it.
struct ZODivTreeEntry {
    QString filePath; // from the top of the tree
    ZODivObjectType objectType = ZODivObjectType::None;
    ZODivFileMode fileMode = ZODivFileMode::None;
    QString objectHash;

    // The entries of the revision's tree, or of the given path in it, in git's order.
    static std::optional<QList<ZODivTreeEntry>>
    allTreeEntriesForRevision(const QString& revision, const std::optional<QString>& filePath,
                              const ZODivRepository& repository, ZODivTreeEntryOptions options,
                              ErrorPtr* error);
    // The same listing handed over in batches, in git's order, as git lists it, so that a reader
    // can work on the first entries while git lists the rest; a batch is only final once the call
    // answers true (a failure after some batches leaves the error).
    using Batch = QList<ZODivTreeEntry>;
    static bool streamTreeEntriesForRevision(const QString& revision, const std::optional<QString>& filePath,
                                             const ZODivRepository& repository, ZODivTreeEntryOptions options,
                                             const std::function<void(Batch&& batch)>& batchHandler,
                                             ErrorPtr* error);
    // `git ls-tree -z` output; OutputParse on a malformed entry.
    static std::optional<QList<ZODivTreeEntry>> treeEntriesFromListOutput(const QByteArray& output,
                                                                          ErrorPtr* error);
};
