/*
 * Builds the git-flow items for one repository and labels each with the command it stands for,
 * leaving their execution to whoever shows the menu. Whether git-flow is configured is asked each
 * time the items are made.
 */
#include "VLGitFlowMenuGenerator.h"

#include "VLGitRepository.h"

VLGitFlowMenuGenerator::VLGitFlowMenuGenerator(std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
}

// The title is translated while the object name stays fixed, so commands work in any language:
// “Finish Hotfix…” carries finishGitFlowHotfixBranch: whatever it reads.
QAction* VLGitFlowMenuGenerator::makeMenuItemWithTitle(const QString& title, const QString& action)
{
    QAction* item = addMenuItemWithTitle(title);
    item->setObjectName(action);
    return item;
}

void VLGitFlowMenuGenerator::makeMenuItems()
{
    if (!m_repository)
        return;
    // Without a configuration there are no branch kinds to start or finish, so enabling is the
    // only item.
    if (!m_repository->gitFlowConfig()) {
        makeMenuItemWithTitle(tr("Enable Git-Flow…"), QStringLiteral("enableGitFlow:"));
        return;
    }
    makeMenuItemWithTitle(tr("Start Feature…"), QStringLiteral("createGitFlowFeatureBranch:"));
    makeMenuItemWithTitle(tr("Finish Feature…"), QStringLiteral("finishGitFlowFeatureBranch:"));
    addSeparatorMenuItem();
    makeMenuItemWithTitle(tr("Start Hotfix…"), QStringLiteral("createGitFlowHotfixBranch:"));
    makeMenuItemWithTitle(tr("Finish Hotfix…"), QStringLiteral("finishGitFlowHotfixBranch:"));
    addSeparatorMenuItem();
    makeMenuItemWithTitle(tr("Start Release…"), QStringLiteral("createGitFlowReleaseBranch:"));
    makeMenuItemWithTitle(tr("Finish Release…"), QStringLiteral("finishGitFlowReleaseBranch:"));
    addSeparatorMenuItem();
    makeMenuItemWithTitle(tr("Configure Git-Flow…"), QStringLiteral("configureGitFlow:"));
    // The one place a user reaches it from until the repository settings page offers it.
    makeMenuItemWithTitle(tr("Disable Git-Flow"), QStringLiteral("disableGitFlow:"));
}
