/*
 * Opens the .gitattributes at the top of the working tree in an editor; a bare repository has no
 * working tree, so nothing happens.
 */
#include "VLGitRepositoryController.h"

#include "VLGitRepository.h"
#include "VLOpenFileController.h"

#include <QDir>

void VLGitRepositoryController::openGitAttributesInEditor()
{
    if (!repository()->isBare())
        VLOpenFileController::sharedController().openFileInEditor(
            QUrl::fromLocalFile(QDir(repository()->workingTreeDirectoryURL().toLocalFile())
                                    .filePath(QStringLiteral(".gitattributes"))));
}
