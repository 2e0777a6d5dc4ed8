/*
 * Checks what the push command offers and opens for a repository without a remote, then with an
 * account, then with a remote, and what the repository report says of a remote. The fixture ties a
 * presenter to its own widget, so a sheet the command opens can be found through the repository's
 * shared controller, read and cancelled. Both tests fill the repository member first, because the
 * title helper and the teardown work on it.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLAreaInitializers.h"
#include "VLDialogueWindowController.h"
#include "VLGitActionController.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitRepositoryReportController.h"
#include "VLRepositoryViewController.h"
#include "VLService.h"
#include "VLServiceAccount.h"

#include <QWidget>

namespace {

// Push and Publish as the application installs them, over a repository record on a window.
class PushWithoutRemotes : public ModelFixture {
protected:
    static void SetUpTestSuite() { VLAreaInitializers::install(); }
    void SetUp() override
    {
        ModelFixture::SetUp();
        // The presenter answers the fixture's window for whatever repository it is asked about.
        // The lambda holds a bare this, so TearDown takes the presenter away before the fixture
        // and its window are destroyed.
        VLGitActionController::setPresenter(std::make_shared<VLGitActionErrorPresenter>(
            [this](const std::shared_ptr<VLGitRepository>&) { return &window; }));
        window.show();
    }
    void TearDown() override
    {
        // The record is null when a test stops before making one. A sheet that a failed test left
        // open is cancelled while its window and the presenter still exist.
        if (repository)
            if (auto* sheet = VLGitRepositoryController::sharedControllerForRepository(repository)
                                  ->dialogueWindowController())
                sheet->dialogueViewController()->cancel();
        drainMainQueue();
        VLGitActionController::setPresenter(nullptr);
        ModelFixture::TearDown();
    }
    // The title of the sheet that Push opened, or "" for none.
    QString pushedSheetTitle()
    {
        VLRepositoryViewController::performRepositoryCommand(QStringLiteral("push:"), repository, nullptr);
        auto* sheet =
            VLGitRepositoryController::sharedControllerForRepository(repository)->dialogueWindowController();
        if (!sheet)
            return {};
        const QString title = sheet->dialogueViewController()->messageTitle();
        // Cancelling leaves no sheet behind, so a second call in the same test reads the sheet of
        // its own push and not this one.
        sheet->dialogueViewController()->cancel();
        drainMainQueue();
        return title;
    }

    QWidget window;
    std::shared_ptr<VLGitRepository> repository;
};

} // namespace

// Without remotes, Push is on only where a service account can take the repository, and then
// opens Publish; once a remote exists, Push pushes again.
TEST_F(PushWithoutRemotes, publishesWhereAnAccountCanTakeTheRepository)
{
    repository = makeRepositoryRecord(RepositoryState::NoCommits);
    // Asks anew at each call, so the same check reads the state after each save.
    const auto enabled = [&] {
        return VLRepositoryViewController::isRepositoryCommandEnabled(QStringLiteral("push:"), *repository);
    };
    EXPECT_FALSE(enabled()) << "no remote and no account";

    ErrorPtr error;
    const auto gitHub =
        VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitHub, mainContext(), &error);
    const auto octo = VLServiceAccount::userServiceAccountWithService(gitHub, QStringLiteral("octo"));
    octo->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
    ASSERT_TRUE(mainContext().save(&error));
    EXPECT_TRUE(enabled());
    EXPECT_EQ(pushedSheetTitle(), QStringLiteral("Publish Repository"));

    const auto remote = mainContext().insert<VLGitRemote>();
    remote->setName(QStringLiteral("origin"));
    repository->addToMany(QStringLiteral("remotes"), remote);
    ASSERT_TRUE(mainContext().save(&error));
    EXPECT_TRUE(enabled());
    const QString title = pushedSheetTitle();
    // No sheet gives an empty title, which also differs from the publish title; this check keeps
    // the next one from passing when nothing opened.
    EXPECT_FALSE(title.isEmpty());
    EXPECT_NE(title, QStringLiteral("Publish Repository"));
}

// The repository report names each remote's pull-request availability as the pull-request area
// judges it: a remote of no known service has none to offer.
TEST_F(PushWithoutRemotes, theReportNamesEachRemotesPullRequestAvailability)
{
    repository = makeRepositoryRecord(RepositoryState::NoCommits);
    const auto remote = mainContext().insert<VLGitRemote>();
    remote->setName(QStringLiteral("origin"));
    // Names under .example are reserved, so no real hosting service answers to this one.
    remote->setURL(QStringLiteral("https://git.nowhere.example/app.git"));
    repository->addToMany(QStringLiteral("remotes"), remote);
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    const QVariantList remotes = VLGitRepositoryReportController::reportForRepository(repository)
                                     .value(QStringLiteral("remotes"))
                                     .toList();
    ASSERT_EQ(remotes.size(), 1);
    EXPECT_EQ(remotes.first().toMap().value(QStringLiteral("pullRequestAvailability")),
              "AccountUnconfigured");
}
