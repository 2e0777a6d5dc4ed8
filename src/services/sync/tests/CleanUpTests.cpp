#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceCleanUpController.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"

namespace {

// The clean-up over a real store: what nothing refers to goes, a repository before its owner.
class CleanUp : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ErrorPtr error;
        service = VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitHub, mainContext(), &error);
        me = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        me->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
    }
    void TearDown() override
    {
        VLServiceCleanUpController::sharedController().updateTimerWithCleanUpInterval(
            VLServiceCleanUpController::DefaultCleanUpInterval);
        ModelFixture::TearDown();
    }
    std::shared_ptr<VLServiceAccount> stranger(const QString& name, bool organization = false)
    {
        return organization ? VLServiceAccount::organizationServiceAccountWithService(service, name)
                            : VLServiceAccount::userServiceAccountWithService(service, name);
    }
    void save()
    {
        ErrorPtr error;
        ASSERT_TRUE(mainContext().save(&error));
    }
    void runCleanUps()
    {
        auto& controller = VLServiceCleanUpController::sharedController();
        controller.cleanUpServiceRepositories();
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        controller.cleanUpServiceAccounts();
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
    }
    QStringList accountNames() const
    {
        QStringList names;
        for (const auto& account : service->allAccounts())
            names.append(account->username());
        names.sort();
        return names;
    }

    std::shared_ptr<VLService> service;
    std::shared_ptr<VLServiceAccount> me;
};

} // namespace

TEST_F(CleanUp, whatNothingRefersToGoesARepositoryBeforeItsOwner)
{
    auto member = stranger(QStringLiteral("team"), true);
    me->addOrganization(member);
    auto parent = stranger(QStringLiteral("top"), true);
    auto child = stranger(QStringLiteral("top/child"), true);
    parent->addSubGroup(child);
    me->addOrganization(parent);
    auto reached = stranger(QStringLiteral("lost/orphan"), true);
    me->addAccessibleGroup(reached);
    auto owner = stranger(QStringLiteral("grace"));
    VLServiceRepository::serviceRepositoryWithName(QStringLiteral("lonely"), owner);
    auto linkedOwner = stranger(QStringLiteral("linus"));
    auto linked = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("linked"), linkedOwner);
    auto repositoryRecord = makeRecord(QStringLiteral("local"));
    auto remote = mainContext().insert<VLGitRemote>();
    remote->setName(QStringLiteral("origin"));
    remote->setToOne(QStringLiteral("repository"), repositoryRecord);
    remote->setServiceRepository(linked);
    auto sharedOwner = stranger(QStringLiteral("shared"));
    auto shared = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("shared"), sharedOwner);
    me->addAccessibleRepository(shared);
    VLServiceRepository::serviceRepositoryWithName(QStringLiteral("mine"), me);
    stranger(QStringLiteral("nobody"));
    save();

    runCleanUps();
    EXPECT_EQ(accountNames(),
              (QStringList{QStringLiteral("ada"), QStringLiteral("linus"), QStringLiteral("lost/orphan"),
                           QStringLiteral("shared"), QStringLiteral("team"), QStringLiteral("top"),
                           QStringLiteral("top/child")}))
        << "an unreferenced repository goes, then its owner; owners of referenced repositories, a member's "
           "groups with their sub-groups and a reached group stay";
    EXPECT_EQ(me->allRepositories().size(), 1);

    remote->setServiceRepository(nullptr);
    save();
    // The timer alone does it, at the injected interval.
    VLServiceCleanUpController::sharedController().updateTimerWithCleanUpInterval(
        std::chrono::milliseconds(50));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !accountNames().contains(QStringLiteral("linus")); }, 30000));
    EXPECT_TRUE(accountNames().contains(QStringLiteral("shared")));
}
