/*
 * Builds the rows of one submodule configuration page, shared or local as the config type given at
 * construction says, and runs the commands behind them. The constructor registers an action for
 * each selector that the rows later name, so the strings on both sides must match. updateViewState
 * records the values the rows are made from, and makeSettingsItems builds the rows from the
 * current submodule. Edits go through the repository's submodule commands; the page itself writes
 * no configuration.
 */
#include "VLSubmoduleConfigSettingsViewController.h"

#include "VLGitSubmodule.h"
#include "VLGitSubmoduleConfigOperation.h"
#include "VLGitSubmoduleCustomOptions.h"
#include "VLGitSubmoduleDefaultOptions.h"
#include "VLSettingsGroupItem.h"
#include "VLSettingsMultiValueCellView.h"
#include "VLSettingsMultiValueItem.h"
#include "VLSettingsTextValueItem.h"
#include "VLSettingsURLItem.h"
#include "VLSubmoduleSettingsViewHelpers.h"
#include "VLSubmodulesRepositoryCommands.h"

#include <QPointer>

namespace {

using Helpers = VLSubmoduleSettingsViewHelpers;

} // namespace

VLSubmoduleConfigSettingsViewController::VLSubmoduleConfigSettingsViewController(
    std::shared_ptr<VLGitRepository> repository, VLGitSubmoduleConfigType configType, QObject* parent)
    : VLSettingsPageViewController(std::move(repository), parent)
    , m_configType(configType)
{
    // Wraps a command that takes just the submodule. The inner lambda copies the member pointer,
    // which has to outlive this constructor, and reads m_submodule when the action fires, so a
    // submodule set later is the one acted on and with none nothing happens.
    const auto withSubmodule =
        [this](void (VLSubmodulesRepositoryCommands::*command)(const std::shared_ptr<VLGitSubmodule>&)) {
            return [this, command](QObject*) {
                if (m_submodule)
                    (VLSubmodulesRepositoryCommands::forRepository(this->repository()).*command)(m_submodule);
            };
        };
    registerAction(QStringLiteral("renameSubmodule:"),
                   withSubmodule(&VLSubmodulesRepositoryCommands::renameSubmodule));
    registerAction(QStringLiteral("moveSubmodule:"),
                   withSubmodule(&VLSubmodulesRepositoryCommands::moveSubmodule));
    registerAction(QStringLiteral("synchronizeSubmodule:"),
                   withSubmodule(&VLSubmodulesRepositoryCommands::synchronizeSubmodule));
    // Kept apart from the wrapper because this command also takes the config type: the same row
    // stands for the .gitmodules URL on one page and for the local one on the other.
    registerAction(QStringLiteral("editSubmoduleURL:"), [this](QObject*) {
        if (m_submodule)
            VLSubmodulesRepositoryCommands::forRepository(this->repository())
                .editRemoteURLForSubmodule(m_submodule, m_configType);
    });
    // "Use Default" (0) removes the option from this page's file.
    const std::pair<const char*, VLGitSubmoduleOption> modes[] = {
        {"recurseSubmodulesSelectionDidChange:", VLGitSubmoduleOption::RecurseSubmodules},
        {"ignoreModeSelectionDidChange:", VLGitSubmoduleOption::IgnoreMode},
        {"updateStrategySelectionDidChange:", VLGitSubmoduleOption::UpdateStrategy},
    };
    // The option is copied into a capture of its own, since the binding ends with the loop while
    // the action stays registered.
    for (const auto& [selector, option] : modes)
        registerAction(QString::fromLatin1(selector), [this, option = option](QObject* sender) {
            // The chosen value is read from the sender, which has to be the pop-up cell; with
            // another sender the cast gives null and nothing is written.
            const auto* cell = qobject_cast<VLSettingsMultiValueCellView*>(sender);
            // A refused write leaves the pop-up as chosen: the rows show the configuration again.
            if (cell && m_submodule)
                VLSubmodulesRepositoryCommands::forRepository(this->repository())
                    .setSubmoduleOption(m_submodule, option, m_configType,
                                        cell->selectedObject().toLongLong(), [page = QPointer(this)] {
                                            // The guard covers a page destroyed before the command
                                            // finishes, and a page without a view has no rows to
                                            // restore.
                                            if (page && page->isViewLoaded())
                                                page->updateSettingsItems();
                                        });
        });
}

void VLSubmoduleConfigSettingsViewController::repositoryDidUpdateSubmodules(const Notification&)
{
    update();
}

void VLSubmoduleConfigSettingsViewController::updateViewState()
{
    VLSettingsPageViewController::updateViewState();
    VLStateManager& state = viewState();
    const VLGitSubmodule* shown = m_submodule.get();
    const auto shared = shown ? shown->defaultConfig() : nullptr;
    const auto local = shown ? shown->customConfig() : nullptr;
    // The modes come from this page's own configuration alone. With no submodule or no such
    // configuration the pointer is null and each mode below counts as 0, "Use Default".
    const std::shared_ptr<VLGitSubmoduleOptions> options =
        isDefaultConfigType() ? std::static_pointer_cast<VLGitSubmoduleOptions>(shared)
                              : std::static_pointer_cast<VLGitSubmoduleOptions>(local);
    state.setObject(QStringLiteral("submoduleName"), shown ? shown->name() : QString());
    state.setInteger(QStringLiteral("submoduleStatus"), shown ? qint64(shown->status()) : -1);
    state.setObject(QStringLiteral("submodulePath"), shown ? shown->path() : QString());
    // Both URLs are recorded on either page because the local page's URL row compares them: a
    // change in .gitmodules alone can enable that row or add "Synchronize".
    state.setObject(QStringLiteral("submoduleLocalURL"), local ? local->url() : QString());
    state.setObject(QStringLiteral("submoduleSharedURL"), shared ? shared->url() : QString());
    state.setObject(QStringLiteral("submoduleRemoteURL"), shown ? shown->remoteUrl() : QString());
    state.setInteger(QStringLiteral("submoduleRecurseSubmodules"),
                     options ? qint64(options->recurseSubmodules()) : 0);
    state.setInteger(QStringLiteral("submoduleUpdateStrategy"),
                     options ? qint64(options->updateStrategy()) : 0);
    state.setInteger(QStringLiteral("submoduleIgnoreMode"), options ? qint64(options->ignore()) : 0);
    state.setBool(QStringLiteral("submoduleCanSynchronize"), shown && shown->canSynchronize());
    state.setInteger(QStringLiteral("configType"), qint64(m_configType));
}

std::shared_ptr<VLSettingsItem> VLSubmoduleConfigSettingsViewController::makeRemoteURLItem()
{
    // The caller has checked m_submodule, which is dereferenced here without a test. Either
    // configuration may still be null and then counts as an empty URL.
    const auto shared = m_submodule->defaultConfig();
    const auto local = m_submodule->customConfig();
    auto item = std::make_shared<VLSettingsTextValueItem>(tr("Remote URL"));
    if (isDefaultConfigType()) {
        // For a registered submodule the local URL is compared with the shared one. Equal URLs,
        // two empty ones included, disable the row; with a local "a" and a shared "b" it stays as
        // it is and offers "Synchronize" if the submodule allows it.
        item->setStringValue(shared ? shared->url() : QString());
    } else if (m_submodule->isRegistered()) {
        const QString url = local ? local->url() : QString();
        item->setStringValue(url);
        if (url == (shared ? shared->url() : QString()))
            item->setEnabled(false);
        else if (m_submodule->canSynchronize())
            item->addActionWithTitle(tr("Synchronize"), QStringLiteral("synchronizeSubmodule:"), this);
    } else {
        item->setStringValue(tr("No value"));
        item->setEnabled(false);
    }
    item->addActionWithTitle(tr("Edit"), QStringLiteral("editSubmoduleURL:"), this);
    return item;
}

QList<std::shared_ptr<VLSettingsItem>> VLSubmoduleConfigSettingsViewController::makeModeItems()
{
    const std::shared_ptr<VLGitSubmoduleOptions> options =
        isDefaultConfigType() ? std::static_pointer_cast<VLGitSubmoduleOptions>(m_submodule->defaultConfig())
                              : std::static_pointer_cast<VLGitSubmoduleOptions>(m_submodule->customConfig());
    auto* target = this;
    const auto make = [target](const QString& title, const QList<qint64>& values,
                               const std::function<QString(qint64)>& valueTitle, qint64 preselected,
                               const QString& action) {
        auto item = std::make_shared<VLSettingsMultiValueItem>(title);
        QVariantList objects;
        QStringList titles;
        // Objects and titles are paired by index, so both lists grow together; the object is what
        // the action reads back through selectedObject.
        for (const qint64 value : values) {
            objects.append(value);
            titles.append(valueTitle(value));
        }
        item->setContent(objects, titles);
        item->setPreselectedObject(preselected);
        item->setTarget(target, action);
        return std::static_pointer_cast<VLSettingsItem>(item);
    };
    // The lists give the order of the choices, not the numeric one: Fetch Mode's 2, 3, 1, 0 reads
    // "Always", "On Demand", "Never", "Use Default". The numbers are cast to the enums for their
    // titles and passed to setSubmoduleOption when chosen, so renumbering an enum means changing
    // its list too.
    return {
        make(
            tr("Fetch Mode"), {2, 3, 1, 0},
            [](qint64 value) {
                return Helpers::displayNameForSubmoduleRecurseSubmodulesOption(
                    VLGitSubmoduleRecurseSubmodulesOption(value));
            },
            options ? qint64(options->recurseSubmodules()) : 0,
            QStringLiteral("recurseSubmodulesSelectionDidChange:")),
        make(
            tr("Ignore Mode"), {2, 4, 3, 1, 0},
            [](qint64 value) {
                return Helpers::displayNameForSubmoduleIgnoreMode(VLGitSubmoduleIgnoreMode(value));
            },
            options ? qint64(options->ignore()) : 0, QStringLiteral("ignoreModeSelectionDidChange:")),
        make(
            tr("Update Strategy"), {3, 4, 2, 1, 0},
            [](qint64 value) {
                return Helpers::displayNameForSubmoduleUpdateStrategy(VLGitSubmoduleUpdateStrategy(value));
            },
            options ? qint64(options->updateStrategy()) : 0,
            QStringLiteral("updateStrategySelectionDidChange:")),
    };
}

QList<std::shared_ptr<VLSettingsItem>> VLSubmoduleConfigSettingsViewController::makeSettingsItems()
{
    // Checked first because the row builders below dereference the submodule; without one the page
    // has no rows.
    if (!m_submodule)
        return {};
    QList<std::shared_ptr<VLSettingsItem>> items;
    if (isDefaultConfigType()) {
        items.append(std::make_shared<VLSettingsGroupItem>(tr("Shared Configuration")));
        auto name = std::make_shared<VLSettingsTextValueItem>(tr("Name"));
        name->setStringValue(m_submodule->name());
        name->addActionWithTitle(tr("Rename"), QStringLiteral("renameSubmodule:"), this);
        items.append(name);
        auto path = std::make_shared<VLSettingsURLItem>(tr("Path"));
        path->setUrl(m_submodule->absoluteFileURL());
        path->setDisplayName(m_submodule->path());
        path->addActionWithTitle(tr("Move"), QStringLiteral("moveSubmodule:"), this);
        items.append(path);
    } else {
        items.append(std::make_shared<VLSettingsGroupItem>(tr("Local Configuration")));
    }
    items.append(makeRemoteURLItem());
    items += makeModeItems();
    return items;
}
