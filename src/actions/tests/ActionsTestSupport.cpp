#include "ActionsTestSupport.h"

#include "KDCoreDataStore.h"
#include "MainQueue.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "UserDefaults.h"
#include "VLGitActionController.h"

#include <QUrl>

void FakePresenter::askToStashChanges(const std::shared_ptr<VLGitRepository>&, bool canReapplyChanges,
                                      StashAnswer answer)
{
    ++stashQuestions;
    offeredReapplying = canReapplyChanges;
    // A sheet answers later, from the event loop.
    MainQueue::async(
        [answer = std::move(answer), response = stashResponse, message = stashMessage,
         reapplies = reappliesChanges && canReapplyChanges] { answer(response, message, reapplies); });
}

void ActionsFixture::SetUp()
{
    ASSERT_TRUE(m_storeFolder.isValid());
    KDCoreDataStoreDefaults::sharedDefaults().setStoreDirectory(m_storeFolder.path());
    qputenv("XDG_DATA_HOME", m_storeFolder.path().toLocal8Bit());
    UserDefaults::standardUserDefaults().resetStorage(
        m_storeFolder.filePath(QStringLiteral("defaults.conf")));
    m_initializer = std::make_unique<VLCoreDataInitializer>();
    ErrorPtr error;
    ASSERT_TRUE(m_initializer->initialize(&error));
    VLGitActionController::setPresenter(presenter);
}

void ActionsFixture::TearDown()
{
    VLGitActionController::setPresenter(nullptr);
    // Let queued work of this test end before its store goes.
    drainMainQueue();
}

std::shared_ptr<VLGitRepository> ActionsFixture::makeRecord(const QString& path)
{
    auto& context = *ManagedObjectContext::mainContext();
    auto record = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context);
    ErrorPtr error;
    EXPECT_TRUE(context.save(&error));
    return record;
}

QString ActionsFixture::git(const QStringList& arguments) const
{
    return QString::fromUtf8(temporary.git(arguments, QStringLiteral("repo"))).trimmed();
}
