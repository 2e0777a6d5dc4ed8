/*
 * Builds one branch's menu from the record given to setRemoteBranch(), which must be set before
 * the items are made. Each entry pairs a title with a command name, and most carry the branch as
 * data for the command and its check to read.
 */
#include "VLRemoteBranchMenuGenerator.h"

#include "VLGitRemoteBranch.h"
#include "VLMenuItem.h"

void VLRemoteBranchMenuGenerator::makeMenuItems()
{
    if (!m_remoteBranch)
        return;
    const QString name = m_remoteBranch->refName();
    // QVariant keeps the exact pointer type, so the branch goes in as its base class. The shared
    // pointer also keeps the record alive while an item holds it.
    const QVariant branch = QVariant::fromValue(std::shared_ptr<ManagedObject>(m_remoteBranch));
    addCommand(tr("Pull “%1”…").arg(name), QStringLiteral("pullRemoteBranch:"), branch);
    addCommand(tr("Quick Pull “%1”").arg(name), QStringLiteral("quickPullRemoteBranch:"), branch);
    addSeparatorMenuItem();
    addCommand(tr("Track “%1”…").arg(name), QStringLiteral("trackRemoteBranch:"), branch);
    addCommand(tr("Create New Branch from “%1”…").arg(name), QStringLiteral("createNewBranchFromRevision:"),
               branch);
    addCommand(tr("Create New Pull Request from “%1”…").arg(name),
               QStringLiteral("createServicePullRequestFromRef:"), branch);
    addSeparatorMenuItem();
    addCommand(tr("Rename “%1”…").arg(name), QStringLiteral("renameRemoteBranch:"), branch);
    // The delete command reads a list, so the single branch is wrapped in one.
    addCommand(tr("Delete “%1”…").arg(name), QStringLiteral("deleteRemoteBranches:"),
               QVariant::fromValue(VLMenuItemRecords{m_remoteBranch}));
    addSeparatorMenuItem();
    // The export command takes a revision's text, not the record.
    addCommand(tr("Export Files from “%1”…").arg(name), QStringLiteral("exportRevision:"), name);
    addCommand(tr("Compare “%1” with Revision…").arg(name), QStringLiteral("compareRevisions:"));
    addSeparatorMenuItem();
    addCommand(tr("Copy Remote Branch Name to Clipboard"), QStringLiteral("copyRemoteBranchName:"), branch);
}
