/*
 * Builds the shell command for an external diff tool and stores it in the repository's
 * configuration. It runs as a write operation in the repository group, and needs a non-empty tool
 * name and path.
 */
#include "VLGitConfigureDiffToolOperation.h"

#include "Assert.h"
#include "VLGitExternalToolCommand.h"
#include "ZODivConfig.h"
#include "ZODivConfigWriter.h"

VLGitConfigureDiffToolOperation::VLGitConfigureDiffToolOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString diffToolName, QString diffToolPath)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Configure Diff Tool"),
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
    , m_diffToolName(std::move(diffToolName))
    , m_diffToolPath(std::move(diffToolPath))
{
    VL_PARAMETER_ASSERT(!m_diffToolName.isEmpty(), "diffToolName");
    VL_PARAMETER_ASSERT(!m_diffToolPath.isEmpty(), "diffToolPath");
}

void VLGitConfigureDiffToolOperation::execute()
{
    QStringList variables{QStringLiteral("LOCAL"), QStringLiteral("REMOTE")};
    if (m_supportsDiffChangeset)
        variables.append(QStringLiteral("MERGED"));
    // The order of the variables is the order of the tool's arguments: path /opt/cmp gives
    // "/opt/cmp" "$LOCAL" "$REMOTE", with "$MERGED" last when supported.
    const QString command = VLGitExternalToolCommand::commandWithToolPath(m_diffToolPath, variables);
    const QString key = QStringLiteral("difftool.%1.cmd").arg(m_diffToolName);
    // Compares the whole command text, so a changed path or a switched MERGED argument leads to a
    // new write, and an equal command to none.
    if (gitRepository().config().valueForKey(key, nullptr) == command)
        return;
    ErrorPtr error;
    if (!ZODivConfigWriter(gitRepository()).setValueForKey(command, key, &error))
        finishWithError(error);
}
