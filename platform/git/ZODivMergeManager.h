#pragma once

#include "ZODivMergeState.h"
#include "ZODivRepository.h"

#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// Reads what is in progress in a repository's working tree (taking no lock) and rewrites commits.
class ZODivMergeManager {
public:
    static ZODivMergeManager mergeManagerWithRepository(const ZODivRepository& repository);

    // Mode 0 when nothing is in progress; an error only when git cannot name the state files.
    std::optional<ZODivMergeState> mergeState(ErrorPtr* error) const;
    // The commit gets the message on the current branch, taken as it is but for trailing blanks;
    // the commits after it are made again (merges kept, local changes stashed around it). HEAD is
    // amended; an older commit is reworded by a rebase whose editors are Velto's own editor program.
    bool setCommitMessage(const QString& message, const QString& revision, ErrorPtr* error) const;

    // The editor program git runs during a reword; by default "velto-git-editor" beside the
    // application.
    static QString editorToolPath();
    static void setEditorToolPath(const QString& path);

private:
    explicit ZODivMergeManager(ZODivRepository repository);

    ZODivRepository m_repository;
};
