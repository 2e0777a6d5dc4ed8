#include "VLDiffInitializer.h"

#include "UserDefaults.h"
#include "VLCompareToolController.h"
#include "VLCompareToolPopUpButton.h"
#include "VLDiffContextLinesMenuController.h"
#include "VLDiffRepositoryCommands.h"
#include "VLGettingStartedGitViewController.h"
#include "VLMainWindowController.h"
#include "VLMenuItem.h"
#include "VLRepositoryViewController.h"

#include <QAction>
#include <QCoreApplication>
#include <QFormLayout>
#include <QMenu>
#include <QPointer>

namespace {

void installCompareRevisionsCommand()
{
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("compareRevisions:"),
        {[](const std::shared_ptr<VLGitRepository>& repository, QObject* sender) {
             const auto* item = qobject_cast<const QAction*>(sender);
             QStringList revisions = VLMenuItem::revisionsValue(item).value_or(QStringList());
             if (revisions.isEmpty())
                 if (const auto revision = VLMenuItem::revisionValue(item); revision && !revision->isEmpty())
                     revisions.append(*revision);
             VLDiffRepositoryCommands::forRepository(repository).compareRevisions(revisions);
         },
         {}});
}

// The first-start page's two pop-ups store a choice as soon as it is made; leaving the page with
// a diff tool chosen compares folders only with a tool that cannot take a changeset file by file.
void installGettingStartedRows()
{
    VLGettingStartedGitViewController::setCompareToolRowsMaker([](QFormLayout& form)
                                                                   -> std::function<void()> {
        QWidget* parent = form.parentWidget();
        auto* diffTools = new VLCompareToolPopUpButton(VLCompareToolPopUpButton::Kind::DiffTool, parent);
        diffTools->setObjectName(QStringLiteral("diffToolPopUp"));
        auto* mergeTools = new VLCompareToolPopUpButton(VLCompareToolPopUpButton::Kind::MergeTool, parent);
        mergeTools->setObjectName(QStringLiteral("mergeToolPopUp"));
        for (VLCompareToolPopUpButton* tools : {diffTools, mergeTools})
            QObject::connect(tools, &QComboBox::activated, tools, [tools] { tools->storeSelectedTool(); });
        // The tools of the user's git configuration come with a reload off the main thread.
        VLCompareToolController::reloadWithCompletionHandler(
            std::nullopt, [diffTools = QPointer(diffTools), mergeTools = QPointer(mergeTools)] {
                for (VLCompareToolPopUpButton* tools : {diffTools.data(), mergeTools.data()})
                    if (tools)
                        tools->reloadTools();
            });
        form.addRow(QCoreApplication::translate("VLGettingStartedGitViewController", "Diff Tool:"),
                    diffTools);
        form.addRow(QCoreApplication::translate("VLGettingStartedGitViewController", "Merge Tool:"),
                    mergeTools);
        return [] {
            if (const std::optional<VLCompareTool> tool = VLCompareToolController::configuredDiffTool())
                UserDefaults::standardUserDefaults().setValue(
                    QString::fromLatin1(VLUserDefaultsDiffToolCompareDirectory),
                    !tool->supportsDiffChangeset);
        };
    });
}

// The View menu's context lines, and expanding or collapsing the diffs of the changeset shown.
void installViewMenuItems()
{
    VLMainWindowController::addMenuBarExtender([](VLMainWindowController& controller) {
        using Rank = VLMainWindowController::MenuItemRank;
        constexpr auto View = VLMainWindowController::MenuRank::View;
        QMenu* contextLines =
            controller.addSubmenu(View, Rank::DiffContextLines, QObject::tr("Diff Context Lines"));
        contextLines->setObjectName(QStringLiteral("diffContextLinesMenu"));
        auto menuController = std::make_shared<VLDiffContextLinesMenuController>();
        menuController->setMenu(contextLines);
        // Filled each time it opens, so that the check mark follows a change made in a diff view.
        QObject::connect(contextLines, &QMenu::aboutToShow, contextLines,
                         [menuController] { menuController->makeMenuItems(); });
        controller.addCommandMenuItem(View, Rank::ExpandAllDiffs, QObject::tr("Expand All Diffs"),
                                      QStringLiteral("expandAllDiffsInChangeset:"));
        controller.addCommandMenuItem(View, Rank::CollapseAllDiffs, QObject::tr("Collapse All Diffs"),
                                      QStringLiteral("collapseAllDiffsInChangeset:"));
    });
}

} // namespace

void VLDiffInitializer::install()
{
    installCompareRevisionsCommand();
    installGettingStartedRows();
    installViewMenuItems();
}
