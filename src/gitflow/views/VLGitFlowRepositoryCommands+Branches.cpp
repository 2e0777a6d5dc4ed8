/*
 * Leads the user through starting and finishing git-flow branches and reports finishes that
 * stopped part-way. startBranch and finishBranch each show a sheet, and its submission passes the
 * chosen values to the matching method that performs the action. tellOfStoppedFinishes reads the
 * state in the background and returns to the main queue to show one alert per stopped finish. From
 * such an alert the user gets back into the ordinary finish sheet.
 */
#include "VLGitFlowRepositoryCommands.h"

#include "KDAlert.h"
#include "KDSheet.h"
#include "MainQueue.h"
#include "VLGitBranch.h"
#include "VLGitFlowCreateBranchAction.h"
#include "VLGitFlowCreateBranchDialogueViewController.h"
#include "VLGitFlowFinishBranchAction.h"
#include "VLGitFlowFinishBranchDialogueViewController.h"
#include "VLGitFlowManager.h"
#include "VLGitRepository.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLGitFlowRepositoryCommands", source);
}

// What is done and what is left, as the script takes it up again.
QString stoppedFinishText(const VLGitFlowStoppedFinish& finish)
{
    // Both names are filled in by one arg() call, so a “%1” inside a branch name is not taken for
    // a placeholder.
    QString done = text("“%1” is already in “%2”").arg(finish.branchName, finish.productionBranch);
    if (finish.isTagged)
        done += text(" and tagged “%1”").arg(finish.tagName);
    if (finish.isInDevelopmentBranch)
        done += text(" and in “%1”").arg(finish.developmentBranch);
    // A release tagged “1.2” but not yet in “develop” takes the third case and reads: It is not
    // yet in “develop”, and the branch is still there.
    QString left;
    if (!finish.isTagged && !finish.isInDevelopmentBranch)
        left = text("It is not yet tagged or in “%1”, and the branch is still there.")
                   .arg(finish.developmentBranch);
    else if (!finish.isTagged)
        left = text("It is not yet tagged, and the branch is still there.");
    else if (!finish.isInDevelopmentBranch)
        left = text("It is not yet in “%1”, and the branch is still there.").arg(finish.developmentBranch);
    else
        left = text("Only the branch is still there.");
    return done + QStringLiteral(". ") + left + QLatin1Char(' ') +
           text("Finishing it again does the rest and leaves what is done as it is.");
}

} // namespace

void VLGitFlowRepositoryCommands::startBranch(VLGitFlowBranchKind kind)
{
    if (!repositoryWindow())
        return;
    // The first lambda refers to locals and is valid only until this method returns; the second
    // runs on submission and therefore copies the kind.
    showSheet(
        [&] { return std::make_unique<VLGitFlowCreateBranchDialogueViewController>(repository(), kind); },
        [kind](VLGitFlowRepositoryCommands& self, VLGitFlowCreateBranchDialogueViewController& dialogue) {
            self.startBranchWithName(kind, dialogue.name(), dialogue.startingPoint());
        });
}

void VLGitFlowRepositoryCommands::startBranchWithName(VLGitFlowBranchKind kind, const QString& name,
                                                      const QString& startingPoint)
{
    // Neither start nor finish has an undo step: an earlier step would act on a state the user has
    // left (an undone Continue Merge would bring back a merge whose branch the finish deleted).
    performActionWithoutUndo(
        std::make_shared<VLGitFlowCreateBranchAction>(repository(), kind, name, startingPoint));
}

// A null branch is allowed: the sheet then preselects HEAD's branch if it is of the kind, else the
// first one.
void VLGitFlowRepositoryCommands::finishBranch(VLGitFlowBranchKind kind,
                                               const std::shared_ptr<VLGitBranch>& branch)
{
    if (!repositoryWindow())
        return;
    showSheet(
        [&] {
            return std::make_unique<VLGitFlowFinishBranchDialogueViewController>(repository(), kind, branch);
        },
        [kind](VLGitFlowRepositoryCommands& self, VLGitFlowFinishBranchDialogueViewController& dialogue) {
            self.finishBranchWithOptions(kind, dialogue.branch(), dialogue.options(), dialogue.tagMessage(),
                                         dialogue.gpgKeyFingerprint());
        });
}

void VLGitFlowRepositoryCommands::finishBranchWithOptions(VLGitFlowBranchKind kind,
                                                          const std::shared_ptr<VLGitBranch>& branch,
                                                          quint64 options, const QString& tagMessage,
                                                          const QString& gpgKeyFingerprint)
{
    auto action = std::make_shared<VLGitFlowFinishBranchAction>(repository(), kind, branch, options);
    // The message and key are handed on as the sheet gave them; whether to tag or sign is told by
    // the option bits.
    action->setTag(tagMessage, gpgKeyFingerprint);
    performActionWithoutUndo(action);
}

// True means that the question was asked, not that a stopped finish was found; false means there
// is no release or hotfix branch to ask about.
bool VLGitFlowRepositoryCommands::tellOfStoppedFinishes()
{
    QList<VLGitFlowReadStoppedFinishesOperation::Branch> branches;
    // Features are left out, as their finish involves neither the production branch nor a tag.
    for (const VLGitFlowBranchKind kind : {VLGitFlowBranchKind::Release, VLGitFlowBranchKind::Hotfix})
        for (const auto& branch : gitFlowBranchesOfKind(*repository(), kind))
            branches.append({kind, branch->refName(), branch->gitFlowRefName()});
    if (branches.isEmpty())
        return false;
    VLGitFlowManager::managerWithRepository(repository())
        ->readStoppedFinishes(branches, [weak = weakController()](
                                            const QList<VLGitFlowStoppedFinish>& finishes, const ErrorPtr&) {
            MainQueue::async([weak, finishes] {
                // The commands object may be gone when the answer comes, so only a weak reference
                // is held across the wait and locked here.
                if (const auto self = lockCommands(weak))
                    for (const VLGitFlowStoppedFinish& finish : finishes)
                        self->tellOfStoppedFinish(finish);
            });
        });
    return true;
}

void VLGitFlowRepositoryCommands::tellOfStoppedFinish(const VLGitFlowStoppedFinish& finish)
{
    QWidget* window = repositoryWindow();
    if (!window)
        return;
    const bool isRelease = finish.kind == VLGitFlowBranchKind::Release;
    auto* alert = new QMessageBox(QMessageBox::Information,
                                  (isRelease ? text("Finishing Release “%1” Stopped Part-Way")
                                             : text("Finishing Hotfix “%1” Stopped Part-Way"))
                                      .arg(finish.name),
                                  QString(), QMessageBox::NoButton, window);
    // The title already has the branch name filled in, so it is reused as the alert's text.
    alert->setText(alert->windowTitle());
    KDAlert::setTextAsTitle(alert);
    alert->setObjectName(QStringLiteral("gitFlowStoppedFinishAlert"));
    alert->setInformativeText(stoppedFinishText(finish));
    QPushButton* finishButton = alert->addButton(isRelease ? text("Finish Release…") : text("Finish Hotfix…"),
                                                 QMessageBox::AcceptRole);
    alert->addButton(text("Later"), QMessageBox::RejectRole);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    // The alert itself is the context, so the connection ends with it. The weak reference keeps an
    // open alert from holding on to the commands object.
    QObject::connect(alert, &QMessageBox::finished, alert,
                     [alert, finishButton, weak = weakController(), finish] {
                         const auto self = lockCommands(weak);
                         // “Later” and closing the alert in another way both end here and leave
                         // the branch as it is.
                         if (!self || alert->clickedButton() != finishButton)
                             return;
                         // Looked up again by name, because the branch may have been deleted while
                         // the alert was open; in that case nothing happens. Otherwise the finish
                         // sheet opens, so the user still confirms the options.
                         if (const auto branch = self->repository()->branchForRefName(finish.branchName))
                             self->finishBranch(finish.kind, branch);
                     });
    KDBeginSheet(alert, window, nullptr, KDSheetTurn::AfterEarlierReports);
}
