/*
 * Builds a read-only settings page from a repository's git-flow configuration. One table, Rows,
 * drives the page: it supplies the keys, the values written to the view state and the rows shown,
 * so the three stay in step. A repository update leads to update(); the configuration is fetched
 * afresh both when the state is written and when the items are built, and nothing of it is kept in
 * the page. The page changes nothing itself: its buttons carry action names that are answered
 * elsewhere.
 */
#include "VLRepositoryGitFlowSettingsViewController.h"

#include "VLGitFlowConfig.h"
#include "VLGitRepository.h"
#include "VLSettingsGroupItem.h"
#include "VLSettingsTextValueItem.h"

namespace {

// The rows below the group in order, with their keys; the support prefix is not shown.
struct Row {
    // Names the value in the view state; settingsItemsKeys() and updateViewState() both take it
    // from here, so the two cannot drift apart.
    const char* key;
    const char* title;
    // A getter bound to no object: it is called on whichever configuration was just fetched, as
    // ((*config).*row.value)().
    QString (VLGitFlowConfig::*value)() const;
};
// The titles are only marked for translation here and translated when the rows are built. Their
// context has to equal the class name, since tr() looks them up under that.
const Row Rows[] = {
    {"gitFlowConfigMasterBranch",
     QT_TRANSLATE_NOOP("VLRepositoryGitFlowSettingsViewController", "Production Branch"),
     &VLGitFlowConfig::masterBranch},
    {"gitFlowConfigDevelopBranch",
     QT_TRANSLATE_NOOP("VLRepositoryGitFlowSettingsViewController", "Development Branch"),
     &VLGitFlowConfig::developBranch},
    {"gitFlowConfigFeatureBranchPrefix",
     QT_TRANSLATE_NOOP("VLRepositoryGitFlowSettingsViewController", "Feature Branch Prefix"),
     &VLGitFlowConfig::featureBranchPrefix},
    {"gitFlowConfigHotfixBranchPrefix",
     QT_TRANSLATE_NOOP("VLRepositoryGitFlowSettingsViewController", "Hotfix Branch Prefix"),
     &VLGitFlowConfig::hotfixBranchPrefix},
    {"gitFlowConfigReleaseBranchPrefix",
     QT_TRANSLATE_NOOP("VLRepositoryGitFlowSettingsViewController", "Release Branch Prefix"),
     &VLGitFlowConfig::releaseBranchPrefix},
    {"gitFlowConfigVersionTagPrefix",
     QT_TRANSLATE_NOOP("VLRepositoryGitFlowSettingsViewController", "Version Tag Prefix"),
     &VLGitFlowConfig::versionTagPrefix},
};

} // namespace

VLRepositoryGitFlowSettingsViewController::VLRepositoryGitFlowSettingsViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLSettingsPageViewController(std::move(repository), parent)
{
}

void VLRepositoryGitFlowSettingsViewController::repositoryDidUpdate(const Notification&)
{
    update();
}

QStringList VLRepositoryGitFlowSettingsViewController::settingsItemsKeys() const
{
    // The same keys updateViewState() writes: two of the page itself and one for each entry of
    // Rows, eight in all.
    QStringList keys{QStringLiteral("repositoryPath"), QStringLiteral("gitFlowEnabled")};
    for (const Row& row : Rows)
        keys.append(QString::fromLatin1(row.key));
    return keys;
}

void VLRepositoryGitFlowSettingsViewController::updateViewState()
{
    VLSettingsPageViewController::updateViewState();
    const auto config = repository()->gitFlowConfig();
    viewState().setObject(QStringLiteral("repositoryPath"), repository()->fileURL().toLocalFile());
    viewState().setBool(QStringLiteral("gitFlowEnabled"), repository()->isGitFlowEnabled());
    // Without a configuration each key gets an invalid QVariant, which differs from a configured
    // but empty prefix, and values of an earlier configuration do not linger.
    for (const Row& row : Rows)
        viewState().setObject(QString::fromLatin1(row.key), config ? ((*config).*row.value)() : QVariant());
}

QList<std::shared_ptr<VLSettingsItem>> VLRepositoryGitFlowSettingsViewController::makeSettingsItems()
{
    const bool enabled = repository()->isGitFlowEnabled();
    auto group = std::make_shared<VLSettingsGroupItem>(tr("Git-Flow"));
    group->setAutomaticallyHidesActions(false);
    // No target: the window answers them.
    if (enabled) {
        group->addActionWithTitle(tr("Configure Git-Flow"), QStringLiteral("configureGitFlow:"));
        group->addActionWithTitle(tr("Disable Git-Flow"), QStringLiteral("disableGitFlow:"));
    } else {
        group->addActionWithTitle(tr("Enable Git-Flow"), QStringLiteral("enableGitFlow:"));
    }
    QList<std::shared_ptr<VLSettingsItem>> items{group};
    const auto config = repository()->gitFlowConfig();
    // Enabled and configured are asked separately; the getters below dereference config, so a null
    // one has to end here with the group alone.
    if (!enabled || !config)
        return items;
    for (const Row& row : Rows) {
        auto item = std::make_shared<VLSettingsTextValueItem>(tr(row.title));
        item->setStringValue(((*config).*row.value)());
        items.append(item);
    }
    return items;
}
