/*
 * Queues the presenter's stash answer on the main queue, and installs the refs and remotes
 * managers and the fake presenter around each test.
 */
#include "ActionsTestSupport.h"

#include "MainQueue.h"
#include "VLGitActionController.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemotesManagers.h"

void FakePresenter::askToStashChanges(const std::shared_ptr<VLGitRepository>&, bool canReapplyChanges,
                                      StashAnswer answer)
{
    // The answer's values are captured when the question is asked, so later changes to the fields
    // do not reach it. Reapplying is agreed to only if it was also offered.
    ++stashQuestions;
    offeredReapplying = canReapplyChanges;
    // A sheet answers later, from the event loop.
    MainQueue::async(
        [answer = std::move(answer), response = stashResponse, message = stashMessage,
         reapplies = reappliesChanges && canReapplyChanges] { answer(response, message, reapplies); });
}

void ActionsFixture::SetUp()
{
    ModelFixture::SetUp();
    // Reloads, leases and auto-stashes reach the refs as the application installs them.
    VLGitRefsManagers::install();
    VLGitRemotesManagers::install();
    VLGitActionController::setPresenter(presenter);
}

void ActionsFixture::TearDown()
{
    // The presenter is withdrawn before the base fixture takes the model down.
    VLGitActionController::setPresenter(nullptr);
    ModelFixture::TearDown();
}

QString ActionsFixture::git(const QStringList& arguments) const
{
    return QString::fromUtf8(folders.git(arguments, QStringLiteral("repo"))).trimmed();
}
