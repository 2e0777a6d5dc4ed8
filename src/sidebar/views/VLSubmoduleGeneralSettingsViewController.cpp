/*
 * Builds the General page of a submodule: warnings with a remedy first, then its state, then the
 * configuration in effect. updateViewState gathers the values that makeSettingsItems turns into
 * rows, so a row that shows a new value needs an entry there as well. The two warning buttons name
 * actions registered in the constructor, which pass the submodule on to the repository's commands.
 */
#include "VLSubmoduleGeneralSettingsViewController.h"

#include "VLGitSubmodule.h"
#include "VLGitSubmoduleCustomOptions.h"
#include "VLGitSubmoduleDefaultOptions.h"
#include "VLGitSubmoduleViewHelpers.h"
#include "VLGitViewHelpers.h"
#include "VLSettingsGroupItem.h"
#include "VLSettingsTextValueItem.h"
#include "VLSettingsURLItem.h"
#include "VLSettingsWarningItem.h"
#include "VLSingleLineText.h"
#include "VLSubmoduleSettingsViewHelpers.h"
#include "VLSubmodulesRepositoryCommands.h"

namespace {

using Helpers = VLSubmoduleSettingsViewHelpers;

// A mode's title, or the default's marked as such when the configuration sets none.
QString modeText(qint64 mode, qint64 defaultMode, const std::function<QString(qint64)>& title)
{
    // 0 means that nothing is set: for the fetch mode, whose default is given as 3, a mode of 0
    // gives "On Demand (Default)", while a set 3 gives plain "On Demand".
    if (mode != 0)
        return title(mode);
    return VLSubmoduleGeneralSettingsViewController::tr("%1 (Default)").arg(title(defaultMode));
}

} // namespace

VLSubmoduleGeneralSettingsViewController::VLSubmoduleGeneralSettingsViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLSettingsPageViewController(std::move(repository), parent)
{
    // m_submodule is read when the action runs, not when it is registered, so the command gets the
    // submodule set last; with none the click does nothing.
    registerAction(QStringLiteral("updateSubmodule:"), [this](QObject*) {
        if (m_submodule)
            VLSubmodulesRepositoryCommands::forRepository(this->repository()).updateSubmodule(m_submodule);
    });
    registerAction(QStringLiteral("synchronizeSubmodule:"), [this](QObject*) {
        if (m_submodule)
            VLSubmodulesRepositoryCommands::forRepository(this->repository())
                .synchronizeSubmodule(m_submodule);
    });
}

void VLSubmoduleGeneralSettingsViewController::repositoryDidUpdateSubmodules(const Notification&)
{
    update();
}

void VLSubmoduleGeneralSettingsViewController::updateViewState()
{
    VLSettingsPageViewController::updateViewState();
    VLStateManager& state = viewState();
    const VLGitSubmodule* shown = m_submodule.get();
    const auto shared = shown ? shown->defaultConfig() : nullptr;
    const auto local = shown ? shown->customConfig() : nullptr;
    state.setObject(QStringLiteral("submoduleName"), shown ? shown->name() : QString());
    // -1 marks that there is no submodule, as 0 is already the "Unknown" status.
    state.setInteger(QStringLiteral("submoduleStatus"), shown ? qint64(shown->status()) : -1);
    state.setObject(QStringLiteral("submoduleCommitHash"), shown ? shown->commitHash() : QString());
    state.setObject(QStringLiteral("submoduleHeadBranchName"), shown ? shown->headBranchName() : QString());
    state.setObject(QStringLiteral("submodulePath"), shown ? shown->path() : QString());
    state.setObject(QStringLiteral("submoduleLocalURL"), local ? local->url() : QString());
    // Recorded beside the URL in effect since the rows below compare the two: a change in
    // .gitmodules alone can add or remove a row.
    state.setObject(QStringLiteral("submoduleSharedURL"), shared ? shared->url() : QString());
    state.setObject(QStringLiteral("submoduleURL"), shown ? shown->url() : QString());
    state.setObject(QStringLiteral("submoduleRemoteURL"), shown ? shown->remoteUrl() : QString());
    // These modes are asked of the submodule itself, not of one configuration as on the shared and
    // local pages.
    state.setInteger(QStringLiteral("submoduleRecurseSubmodules"),
                     shown ? qint64(shown->recurseSubmodules()) : 0);
    state.setInteger(QStringLiteral("submoduleUpdateStrategy"), shown ? qint64(shown->updateStrategy()) : 0);
    state.setInteger(QStringLiteral("submoduleIgnoreMode"), shown ? qint64(shown->ignore()) : 0);
    // Shown too, so a change of them rebuilds the rows.
    state.setInteger(QStringLiteral("submoduleDirtyChanges"),
                     shown && shown->isDirty() ? qint64(shown->numberOfDirtyChanges()) : -1);
    state.setObject(QStringLiteral("submoduleIndexCommitHash"), shown ? shown->indexCommitHash() : QString());
    state.setBool(QStringLiteral("submoduleNeedsSynchronizing"), shown && shown->needsSynchronizing());
}

QList<std::shared_ptr<VLSettingsItem>> VLSubmoduleGeneralSettingsViewController::makeSettingsItems()
{
    // An empty list leaves the page without rows; everything below relies on the submodule being
    // there.
    if (!m_submodule)
        return {};
    const VLGitSubmodule& shown = *m_submodule;
    QList<std::shared_ptr<VLSettingsItem>> items;
    // Appends one text row. It captures the list by reference, so rows appear in the order of the
    // calls and the lambda must not outlive this method.
    const auto text = [&items](const QString& title, const QString& value, bool enabled = true) {
        auto item = std::make_shared<VLSettingsTextValueItem>(title);
        item->setStringValue(value);
        item->setEnabled(enabled);
        items.append(item);
    };
    // The two warnings are tested separately, so a submodule that meets both conditions shows
    // both, "Update" first.
    if (shown.isStatusUninitialized()) {
        auto warning = std::make_shared<VLSettingsWarningItem>(
            tr("Submodule is uninitialized. Use “Update” to initialize now."));
        warning->setAutomaticallyHidesActions(false);
        warning->addActionWithTitle(tr("Update"), QStringLiteral("updateSubmodule:"), this);
        items.append(warning);
    }
    if (shown.needsSynchronizing()) {
        auto warning = std::make_shared<VLSettingsWarningItem>(
            tr("Remote URL has changed in .gitmodules. Use “Synchronize” to adjust outdated configuration."));
        warning->setAutomaticallyHidesActions(false);
        warning->addActionWithTitle(tr("Synchronize"), QStringLiteral("synchronizeSubmodule:"), this);
        items.append(warning);
    }
    items.append(std::make_shared<VLSettingsGroupItem>(tr("General")));
    // A name or path may hold a tab or a line break, shown in one line as the sidebar's row shows it.
    text(tr("Name"), VLSingleLineText::fromText(shown.name()));
    auto path = std::make_shared<VLSettingsURLItem>(tr("Path"));
    path->setUrl(shown.absoluteFileURL());
    // Only the displayed text is put in one line; the URL above is passed on as the submodule
    // gives it.
    path->setDisplayName(VLSingleLineText::fromText(shown.path()));
    items.append(path);
    text(tr("Submodule Status"), Helpers::displayNameForSubmoduleStatus(shown.status()));
    // The row is left out for a submodule that is not dirty. A single file has a string of its
    // own: 1 gives "1 changed file", 3 gives "3 changed files".
    if (shown.isDirty())
        text(tr("Local Changes"), shown.numberOfDirtyChanges() == 1
                                      ? tr("1 changed file")
                                      : tr("%1 changed files").arg(shown.numberOfDirtyChanges()));
    // The uninitialized status is tested before the hash, so such a submodule reads "Not
    // initialized" whatever its hash; otherwise an empty hash reads "Not available". Both
    // placeholders are disabled rows.
    if (shown.isStatusUninitialized())
        text(tr("Checked Out Revision"), tr("Not initialized"), false);
    else if (!shown.commitHash().isEmpty())
        text(tr("Checked Out Revision"),
             VLGitSubmoduleViewHelpers::currentSubmoduleRevisionForSubmodule(&shown));
    else
        text(tr("Checked Out Revision"), tr("Not available"), false);
    // Before its first checkout the commit the superproject records is all there is to name.
    const QString pointer = VLGitSubmoduleViewHelpers::indexSubmoduleRevisionForSubmodule(&shown);
    // The helper's text is preferred. If it is empty and an index hash is recorded, the shortened
    // hash stands in; if both are empty the row stays, with an empty value.
    text(tr("Submodule Pointer"),
         pointer.isEmpty() && !shown.indexCommitHash().isEmpty()
             ? VLGitViewHelpers::shortCommitHashFromCommitHash(shown.indexCommitHash())
             : pointer);

    items.append(std::make_shared<VLSettingsGroupItem>(tr("Active Configuration")));
    text(tr("Submodule URL"), shown.url());
    // What synchronizing would reconcile, each URL once: .gitmodules' after a colleague changed it,
    // the submodule's origin after it was moved.
    if (shown.needsSynchronizing()) {
        const auto shared = shown.defaultConfig();
        // With "a" in effect, "b" in .gitmodules and "a" as the submodule's remote, just this row
        // is added: an empty URL or one equal to the URL in effect adds none.
        if (shared && !shared->url().isEmpty() && shared->url() != shown.url())
            text(tr("URL in .gitmodules"), shared->url(), false);
        if (!shown.remoteUrl().isEmpty() && shown.remoteUrl() != shown.url())
            text(tr("Submodule Remote URL"), shown.remoteUrl(), false);
    }
    // The second argument is the mode named when none is set: 3, "On Demand", here, 1, "None", for
    // Ignore Mode and 2, "Checkout", for Update Strategy. It affects the text alone; nothing is
    // written to the configuration.
    text(tr("Fetch Mode"), modeText(qint64(shown.recurseSubmodules()), 3, [](qint64 mode) {
             return Helpers::displayNameForSubmoduleRecurseSubmodulesOption(
                 VLGitSubmoduleRecurseSubmodulesOption(mode));
         }));
    text(tr("Ignore Mode"), modeText(qint64(shown.ignore()), 1, [](qint64 mode) {
             return Helpers::displayNameForSubmoduleIgnoreMode(VLGitSubmoduleIgnoreMode(mode));
         }));
    text(tr("Update Strategy"), modeText(qint64(shown.updateStrategy()), 2, [](qint64 mode) {
             return Helpers::displayNameForSubmoduleUpdateStrategy(VLGitSubmoduleUpdateStrategy(mode));
         }));
    return items;
}
