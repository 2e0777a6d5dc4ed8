#pragma once

#include "ZODivRepository.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// Commands on a repository's working tree and index. Paths are relative to the top of the
// working tree; a bare repository fails with NoWorkingCopy.
class ZODivWorkingTreeManager {
public:
    static ZODivWorkingTreeManager workingTreeManagerWithRepository(const ZODivRepository& repository);

    // Every path must be in the index, or nothing changes and the command fails.
    bool setAssumeUnchangedFlagForFilePaths(const QStringList& filePaths, ErrorPtr* error) const;
    bool unsetAssumeUnchangedFlagForFilePaths(const QStringList& filePaths, ErrorPtr* error) const;
    // The index entries flagged assume-unchanged, in index order.
    std::optional<QStringList> assumeUnchangedFilePaths(ErrorPtr* error) const;

    // `git ls-files -z -v` output: the paths whose tag letter is lower case.
    static QStringList assumeUnchangedFilePathsFromListOutput(const QByteArray& output);

private:
    explicit ZODivWorkingTreeManager(ZODivRepository repository);
    bool updateAssumeUnchangedFlag(const QString& option, const QStringList& filePaths,
                                   ErrorPtr* error) const;

    ZODivRepository m_repository;
};
