#pragma once

#include "ZODivRepository.h"

#include <QString>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class GitCancellationToken;

// The repository's external merge tool, as git runs it under one tool name
// ("mergetool.<name>.cmd", trusting its exit code). Made per use on any thread but the main one.
class ZODivMergeTool {
public:
    ZODivMergeTool(ZODivRepository repository, QString mergeToolName);

    // `git mergetool` of one conflicted path, waiting until the tool has closed. True when the
    // tool ended with 0 and git resolved the path (staged it); none when it did not, with git's
    // reason. Base, ours and theirs go to temporary files; "<path>.orig" stays when asked to.
    // Refused while a tool is still open on the path, also one that a killed Velto left.
    std::optional<bool> launchForFilePath(const QString& filePath, bool keepsBackup,
                                          const std::shared_ptr<GitCancellationToken>& cancellationToken,
                                          ErrorPtr* error) const;
    // True when git's merge tool would also take other files for this path: its shell splits the
    // listing of conflicted files unquoted, so "a?.txt" expands to "ab.txt" as well.
    bool expandsToOtherFiles(const QString& filePath) const;

private:
    ZODivRepository m_repository;
    QString m_mergeToolName;
};
