#include "VLGitRepositoryController.h"

#include "VLGitRepository.h"

#include <QDir>

namespace {

VLGitRepositoryController::FileEditorOpener& fileEditorOpener()
{
    static VLGitRepositoryController::FileEditorOpener opener;
    return opener;
}

} // namespace

void VLGitRepositoryController::setFileEditorOpener(FileEditorOpener opener)
{
    fileEditorOpener() = std::move(opener);
}

void VLGitRepositoryController::openGitAttributesInEditor()
{
    if (fileEditorOpener() && !repository()->isBare())
        fileEditorOpener()(QUrl::fromLocalFile(QDir(repository()->workingTreeDirectoryURL().toLocalFile())
                                                   .filePath(QStringLiteral(".gitattributes"))));
}
