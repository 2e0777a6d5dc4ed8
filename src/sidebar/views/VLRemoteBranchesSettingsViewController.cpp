/*
 * Shows the branches of one remote as text rows, each with the hash of its commit and no buttons.
 * The remote's name is written to the view state under the key that settingsItemsKeys returns,
 * while a reload of the remotes makes the rows again directly.
 */
#include "VLRemoteBranchesSettingsViewController.h"

#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLSettingsGroupItem.h"
#include "VLSettingsTextValueItem.h"

namespace {

const char RemoteNameKey[] = "remoteName";

} // namespace

VLRemoteBranchesSettingsViewController::VLRemoteBranchesSettingsViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLSettingsPageViewController(std::move(repository), parent)
{
}

void VLRemoteBranchesSettingsViewController::repositoryDidUpdateRemotes(const Notification&)
{
    // A fetch can move branches while the remote's name stays the same, so the rows are not left
    // to depend on the name.
    if (isViewLoaded())
        updateSettingsItems();
}

QStringList VLRemoteBranchesSettingsViewController::settingsItemsKeys() const
{
    return {QString::fromLatin1(RemoteNameKey)};
}

void VLRemoteBranchesSettingsViewController::updateViewState()
{
    VLSettingsPageViewController::updateViewState();
    viewState().setObject(QString::fromLatin1(RemoteNameKey), m_remote ? m_remote->name() : QString());
}

QList<std::shared_ptr<VLSettingsItem>> VLRemoteBranchesSettingsViewController::makeSettingsItems()
{
    // Without a remote the page is empty, with no group heading either.
    if (!m_remote)
        return {};
    QList<std::shared_ptr<VLSettingsItem>> items{std::make_shared<VLSettingsGroupItem>(tr("Branches"))};
    for (const std::shared_ptr<VLGitRemoteBranch>& branch : m_remote->allRemoteBranchesSortedByRelevance()) {
        const QString name = branch->localRefName();
        // An empty name would give a row without a title.
        if (name.isEmpty())
            continue;
        auto item = std::make_shared<VLSettingsTextValueItem>(name);
        item->setStringValue(branch->commitHash());
        items.append(item);
    }
    return items;
}
