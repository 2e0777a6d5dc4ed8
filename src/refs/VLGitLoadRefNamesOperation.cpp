/*
 * Loads ref names as a read operation of the repository's group. Without a prefix it fills just
 * the name list; with one it asks for the refs and their object hashes and takes the names from
 * that map. A failed read leaves both results empty.
 */
#include "VLGitLoadRefNamesOperation.h"

#include "ZODivRefCommands.h"

VLGitLoadRefNamesOperation::VLGitLoadRefNamesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString prefix)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Load Ref Names"),
                                .type = VLGitRepositoryOperationType::Refs,
                                .isWriteOperation = false,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
    , m_prefix(std::move(prefix))
{
}

void VLGitLoadRefNamesOperation::execute()
{
    ErrorPtr error;
    if (!m_prefix.isEmpty()) {
        std::optional<QMap<QString, QString>> hashes =
            ZODivRefCommands::objectHashesOfRefs(gitRepository(), m_prefix, &error);
        if (!hashes) {
            finishWithError(error);
            return;
        }
        // The keys have to be taken before the map is moved away on the next line. They come in
        // the map's ascending order.
        m_refNames = hashes->keys();
        m_objectHashesByRefName = std::move(*hashes);
        return;
    }
    std::optional<QStringList> names = ZODivRefCommands::allRefNames(gitRepository(), &error);
    // Unset means the read failed; a repository without refs gives an empty list and succeeds.
    if (!names) {
        finishWithError(error);
        return;
    }
    m_refNames = std::move(*names);
}
