#pragma once

#include "VLGitRepositoryOperation.h"

#include <QUrl>

// Writes one file of a revision into a folder under its repository-relative path (src/a.c into F
// goes to F/src/a.c), atomically: a temporary file replaces the target, so a failed write leaves
// what was there. The folders on the way must exist; a path that would lead outside the folder is
// refused. A file already there is replaced only when asked: the folder is the user's, and may be
// the working copy holding their own changes of that file. A read of the history group that
// writes only the target.
class VLGitSaveBlobOperation : public VLGitRepositoryOperation {
public:
    VLGitSaveBlobOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                           const std::shared_ptr<VLGitRepository>& repository, QString revision,
                           QString filePath, QUrl destinationURL, bool replacesExistingFile = false);

    // Where the file goes: the destination folder with the path appended; empty when the path
    // leads outside it.
    static QString targetPath(const QUrl& destinationURL, const QString& filePath);

protected:
    void execute() override;

private:
    const QString m_revision;
    const QString m_filePath;
    const QUrl m_destinationURL;
    const bool m_replacesExistingFile;
};
