/*
 * Registers the refs views, commands, report creators and history selector with the shared
 * registries of the window and repository classes. Everything is handed over as callbacks, so
 * views, reports and selectors are built only when one of them is called. The callbacks take the
 * repository or request as an argument and hold no repository of their own. Branch commands share
 * one loop, which forwards to VLBranchMenuController, while tag creation is added by itself.
 */
#include "VLRefsViewsInitializer.h"

#include "VLBranchMenuController.h"
#include "VLContentViewControllerFactory.h"
#include "VLGitBranchReportCreator.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitRepositoryReportController.h"
#include "VLGitStashReportCreator.h"
#include "VLGitTagReportCreator.h"
#include "VLHistoryRefSelectorPresenter.h"
#include "VLRefSelectorViewController.h"
#include "VLRefLogViewController.h"
#include "VLRepositoryViewController.h"
#include "VLStashesViewController.h"
#include "VLTagMenuController.h"

#include <QAction>
#include <QWidget>

void VLRefsViewsInitializer::install()
{
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLStashesNavigationIdentifier),
        [] { return std::make_unique<VLStashesViewController>(); });
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLRefLogNavigationIdentifier),
        [] { return std::make_unique<VLRefLogViewController>(); });
    // Both callbacks capture the command by value, since the loop variable is gone by the time
    // they run.
    for (const QString& command : VLBranchMenuController::commands()) {
        VLRepositoryViewController::addRepositoryCommand(
            command, {[command](const std::shared_ptr<VLGitRepository>& repository, QObject* sender) {
                          // A history or sidebar item names the revision it was made for.
                          const auto* item = qobject_cast<QAction*>(sender);
                          // A sender that is null or no QAction leaves the data invalid, which
                          // ends as an empty revision.
                          const QVariant data = item ? item->data() : QVariant();
                          // Two forms are accepted: a plain string such as "main" is the revision
                          // itself, while a map is searched for its "revision" entry. A map
                          // without that entry gives an empty string.
                          const QString revision =
                              data.typeId() == QMetaType::QString
                                  ? data.toString()
                                  : data.toMap().value(QStringLiteral("revision")).toString();
                          VLBranchMenuController::performCommand(command, repository, revision);
                      },
                      [command](const VLGitRepository& repository) {
                          return VLBranchMenuController::isCommandEnabled(command, repository);
                      }});
    }
    VLBranchMenuController::installInMainWindows();
    VLTagMenuController::installInMainWindows();
    // Enabled only while the repository lists at least one ref. The call passes no revision, so
    // the default empty one applies.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("createNewTag:"),
        {[](const std::shared_ptr<VLGitRepository>& repository, QObject*) {
             VLGitRepositoryController::sharedControllerForRepository(repository)->createNewTagFromRevision();
         },
         [](const VLGitRepository& repository) { return !repository.allRefs().isEmpty(); }});
    // Each creator makes a temporary for the repository it is given and returns its report, so
    // nothing is kept between reports.
    VLGitRepositoryReportController::addRepositoryReportCreator(
        [](const std::shared_ptr<VLGitRepository>& repository) {
            return VLGitTagReportCreator(repository).createReport();
        });
    VLGitRepositoryReportController::addRepositoryReportCreator(
        [](const std::shared_ptr<VLGitRepository>& repository) {
            return VLGitStashReportCreator(repository).createReport();
        });
    VLGitRepositoryReportController::addRepositoryReportCreator(
        [](const std::shared_ptr<VLGitRepository>& repository) {
            return VLGitBranchReportCreator(repository).createReport();
        });
    // One selector per anchor, owned by it, so it goes with the History list that showed it.
    VLHistoryRefSelectorPresenter::setPresenter([](const VLHistoryRefSelectorPresenter::Request& request) {
        auto* selector = request.anchor->findChild<VLRefSelectorViewController*>(QString(), Qt::FindDirectChildrenOnly);
        // The anchor is made the parent, which is what lets the search above find the selector at
        // the next request.
        if (!selector)
            selector = new VLRefSelectorViewController(request.anchor);
        // A reused selector still carries the previous request, so every setting is written again,
        // the handler included, before it is updated and shown.
        selector->setRepository(request.repository);
        selector->setLoadsTags(request.offersTags);
        selector->setDisallowedRefNames(request.disallowedRefNames);
        selector->setDidSelectRefHandler(request.didSelectRef);
        selector->update();
        selector->showSelectorForView(request.anchor);
    });
}
