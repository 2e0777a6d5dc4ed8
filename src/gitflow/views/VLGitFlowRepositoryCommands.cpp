/*
 * Runs enabling, reconfiguring and disabling git-flow as undo steps on one repository. Enabling
 * and updating both end in setConfiguration, which registers the undo first, runs the write, and
 * fills in what to restore when the write has finished; disabling does the same with the entries
 * it removed. The undo methods register the forward command as redo and then run a restore action,
 * so undo and redo can alternate. The sheets collect a configuration and pass it to the matching
 * command, which can also be called directly.
 */
#include "VLGitFlowRepositoryCommands.h"

#include "KDAlert.h"
#include "KDSheet.h"
#include "MainQueue.h"
#include "VLGitBranch.h"
#include "VLGitFlowConfigManager.h"
#include "VLGitFlowConfigureDialogueViewController.h"
#include "VLGitFlowRemoveConfigurationAction.h"
#include "VLGitFlowRestoreConfigurationAction.h"
#include "VLGitFlowSetConfigurationAction.h"
#include "VLGitRepository.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Looks the string up under a fixed context, as free functions here have no tr() of their own;
// without a translation Qt returns the source text itself.
QString text(const char* source)
{
    return QApplication::translate("VLGitFlowRepositoryCommands", source);
}

} // namespace

void VLGitFlowRepositoryCommands::enableGitFlow()
{
    QWidget* window = repositoryWindow();
    if (!window)
        return;
    // An unborn HEAD has no head record (or an orphaned one).
    const auto head = repository()->headBranch();
    if (!head || head->isOrphaned()) {
        auto* alert = new QMessageBox(QMessageBox::Warning, text("Can`t enable Git Flow"),
                                      text("Can`t enable Git Flow"), QMessageBox::Close, window);
        KDAlert::setTextAsTitle(alert);
        alert->setObjectName(QStringLiteral("gitFlowNoCommitAlert"));
        alert->setInformativeText(text("Before enabling Git Flow, please create an initial commit."));
        // No pointer to the alert is kept here, so closing it has to delete it.
        alert->setAttribute(Qt::WA_DeleteOnClose);
        KDBeginSheet(alert, window, nullptr);
        return;
    }
    // Keys already in the configuration are shown (read off the main thread), so that enabling
    // keeps them unless the user changes them; an unreadable configuration leaves the defaults.
    VLGitFlowConfigManager::managerWithRepository(repository())
        ->readGitFlowConfigurationWithCompletionHandler(
            [weak = weakController()](const QList<std::pair<QString, QString>>& entries, const ErrorPtr&) {
                // Widgets belong to the main thread, so the entries are copied and carried over to
                // it. The controller is held weakly: if it is gone by then, lockCommands yields
                // nothing and no sheet opens.
                MainQueue::async([weak, entries] {
                    if (const auto self = lockCommands(weak))
                        self->showSheet(
                            [&] {
                                return std::make_unique<VLGitFlowConfigureDialogueViewController>(
                                    self->repository(), entries);
                            },
                            [](VLGitFlowRepositoryCommands& commands,
                               VLGitFlowConfigureDialogueViewController& dialogue) {
                                commands.enableGitFlowWithConfiguration(dialogue.gitFlowConfigurationInfo());
                            });
                });
            });
}

void VLGitFlowRepositoryCommands::enableGitFlowWithConfiguration(
    const VLGitFlowConfigurationInfo& configuration)
{
    // Passing this same method as the redo keeps the action name: a redo comes back through here
    // and registers a fresh undo.
    setConfiguration(configuration, &VLGitFlowRepositoryCommands::enableGitFlowWithConfiguration,
                     text("Enable Git-Flow"));
}

void VLGitFlowRepositoryCommands::setConfiguration(const VLGitFlowConfigurationInfo& configuration, Redo redo,
                                                   const QString& undoActionName)
{
    auto action = std::make_shared<VLGitFlowSetConfigurationAction>(repository(), configuration);
    // What to put back is known once written: the sections as git held them before, and the
    // branches made for the configuration.
    using Entries = QList<std::pair<QString, QString>>;
    // Shared by the undo closure and the completion block. The closure is registered while both
    // lists are still empty; capturing the lists by value there would keep them empty for good.
    const auto before = std::make_shared<std::pair<Entries, Entries>>();
    action->setUndoAction(registerUndo([configuration, redo, before](VLGitFlowRepositoryCommands& commands) {
        commands.undoSetConfiguration(configuration, redo, before->first, before->second);
    }));
    setUndoActionName(undoActionName);
    // The block holds the action too, so that it can still be asked what it recorded after the
    // write.
    performUndoableAction(action, [action, before] {
        *before = {action->entriesBefore(), action->createdBranches()};
    });
}

void VLGitFlowRepositoryCommands::undoSetConfiguration(
    const VLGitFlowConfigurationInfo& configuration, Redo redo,
    const QList<std::pair<QString, QString>>& entriesBefore,
    const QList<std::pair<QString, QString>>& createdBranches)
{
    // The redo starts from the configuration first asked for, not from the restored entries, so
    // running it writes the same values and records a new state to go back to.
    registerUndo(
        [configuration, redo](VLGitFlowRepositoryCommands& commands) { (commands.*redo)(configuration); });
    performSilently(
        std::make_shared<VLGitFlowRestoreConfigurationAction>(repository(), entriesBefore, createdBranches));
}

void VLGitFlowRepositoryCommands::editGitFlowConfiguration()
{
    if (!repositoryWindow())
        return;
    showSheet([&] { return std::make_unique<VLGitFlowConfigureDialogueViewController>(repository()); },
              [](VLGitFlowRepositoryCommands& self, VLGitFlowConfigureDialogueViewController& dialogue) {
                  self.updateGitFlowConfigurationWithConfiguration(dialogue.gitFlowConfigurationInfo());
              });
}

void VLGitFlowRepositoryCommands::updateGitFlowConfigurationWithConfiguration(
    const VLGitFlowConfigurationInfo& configuration)
{
    setConfiguration(configuration, &VLGitFlowRepositoryCommands::updateGitFlowConfigurationWithConfiguration,
                     text("Update Git-Flow Configuration"));
}

void VLGitFlowRepositoryCommands::disableGitFlow()
{
    auto action = std::make_shared<VLGitFlowRemoveConfigurationAction>(repository());
    // What to write back is known once removed: every key of the sections, as git held it.
    const auto removed = std::make_shared<QList<std::pair<QString, QString>>>();
    action->setUndoAction(registerUndo(
        [removed](VLGitFlowRepositoryCommands& commands) { commands.undoDisableGitFlow(*removed); }));
    setUndoActionName(text("Disable Git-Flow"));
    performUndoableAction(action, [action, removed] { *removed = action->removedEntries(); });
}

void VLGitFlowRepositoryCommands::undoDisableGitFlow(const QList<std::pair<QString, QString>>& removedEntries)
{
    // Redo is a complete new disabling: it records what it removes itself, so a later undo
    // restores that list and not this one.
    registerUndo([](VLGitFlowRepositoryCommands& commands) { commands.disableGitFlow(); });
    performSilently(std::make_shared<VLGitFlowRestoreConfigurationAction>(repository(), removedEntries));
}
