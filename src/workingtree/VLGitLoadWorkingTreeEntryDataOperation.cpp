/*
 * Fills m_workingTreeEntryData with a link's target or with a regular file's bytes, and leaves it
 * unset in every other case. No lock guards the result, so it is read after execute() has ended.
 */
#include "VLGitLoadWorkingTreeEntryDataOperation.h"

#include "Assert.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

VLGitLoadWorkingTreeEntryDataOperation::VLGitLoadWorkingTreeEntryDataOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, VLGitWorkingTreeEntry workingTreeEntry)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Load Working Tree Entry Data"),
                                .type = VLGitRepositoryOperationType::WorkingTree,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree)}})
    , m_workingTreeEntry(std::move(workingTreeEntry))
{
    // Tested through the member, since the parameter has already been moved from.
    VL_PARAMETER_ASSERT(!m_workingTreeEntry.filePath().isEmpty(), "workingTreeEntry");
}

void VLGitLoadWorkingTreeEntryDataOperation::execute()
{
    // A symbolic link's content is its target's path, as git stores it, not what it points at.
    const QString path = m_workingTreeEntry.absoluteFilePath();
    const QFileInfo info(path);
    // Tested before isFile(), which follows links and would let the target's bytes be read.
    if (info.isSymLink()) {
        std::error_code code;
        const std::filesystem::path target =
            std::filesystem::read_symlink(QFile::encodeName(path).toStdString(), code);
        // A link to ../a.png gives the bytes ../a.png. A failed read sets code instead of
        // throwing.
        if (!code)
            m_workingTreeEntryData = QByteArray::fromStdString(target.string());
        return;
    }
    QFile file(path);
    // An empty file gives an empty array, not none.
    if (info.isFile() && file.open(QIODevice::ReadOnly))
        m_workingTreeEntryData = file.readAll();
}
