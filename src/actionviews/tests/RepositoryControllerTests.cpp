/*
 * Runs the shared repository controller against a real temporary repository, with a data store and
 * window set up afresh for each test. Actions finish later on the main queue, so the tests pump
 * that queue until a condition holds. Descriptions are checked by reading the repository's file
 * from disk, not by asking the controller.
 */
#include "KDCoreDataStore.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "VLCoreDataInitializer.h"
#include "VLDialogueWindowController.h"
#include "VLEditRepositoryDescriptionViewController.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RepositoryControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // half-built fixture.
        ASSERT_TRUE(m_store.isValid());
        // Must come before the initializer runs, so that the store lies in this test's temporary
        // folder.
        KDCoreDataStoreDefaults::sharedDefaults().setStoreDirectory(m_store.path());
        m_initializer = std::make_unique<VLCoreDataInitializer>();
        ASSERT_TRUE(m_initializer->initialize(nullptr));
        path = folders.makeRepository();
        repository = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path),
                                                            *ManagedObjectContext::mainContext());
        ASSERT_TRUE(ManagedObjectContext::mainContext()->save(nullptr));
        window.resize(600, 400);
        window.show();
        // The lambda captures the fixture and hands out its window, so the presenter must not be
        // used after the fixture is gone.
        VLGitActionController::setPresenter(std::make_shared<VLGitActionErrorPresenter>(
            [this](const std::shared_ptr<VLGitRepository>&) { return &window; }));
    }

    void TearDown() override
    {
        // The presenter goes first because it points into the fixture; the drain then runs what is
        // still queued while the window and repository exist.
        VLGitActionController::setPresenter(nullptr);
        drainMainQueue();
    }

    std::shared_ptr<VLGitRepositoryController> controller() const
    {
        return VLGitRepositoryController::sharedControllerForRepository(repository);
    }

    QString storedDescription() const
    {
        QFile file(path + QStringLiteral("/.git/description"));
        // The marker tells an unreadable file from an empty one, so a missing file cannot pass the
        // test for an empty description.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<none>");
    }

    TemporaryRepository folders;
    QString path;
    std::shared_ptr<VLGitRepository> repository;
    QWidget window;

private:
    QTemporaryDir m_store;
    std::unique_ptr<VLCoreDataInitializer> m_initializer;
};

} // namespace

TEST_F(RepositoryControllerTest, oneControllerPerRepository)
{
    EXPECT_EQ(controller(), VLGitRepositoryController::sharedControllerForRepository(repository));
    EXPECT_NE(std::static_pointer_cast<VLGitActionController>(controller()),
              VLGitActionController::sharedControllerForRepository(repository));
}

TEST_F(RepositoryControllerTest, reloadingCallsTheHandlerOnceAfterTheReload)
{
    for (qint64 options : {qint64(0), qint64(1), VLGitReloadRepositoryOptionsAll}) {
        int calls = 0;
        ErrorPtr reported;
        controller()->reloadWithOptions(options, [&](const ErrorPtr& error) {
            ++calls;
            reported = error;
        });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return calls > 0; })) << options;
        // The pump stops at the first call, so a second call would show up only in this further
        // drain.
        drainMainQueue();
        EXPECT_EQ(calls, 1) << options;
        EXPECT_FALSE(reported) << options;
    }
}

TEST_F(RepositoryControllerTest, theDescriptionDialogueStoresWhatTheUserTyped)
{
    controller()->editRepositoryDescriptionInWindow(nullptr);
    EXPECT_FALSE(controller()->dialogueWindowController());

    controller()->editRepositoryDescription();
    VLDialogueWindowController* sheet = controller()->dialogueWindowController();
    ASSERT_TRUE(sheet);
    auto* field = sheet->window()->findChild<QLineEdit*>(QStringLiteral("descriptionField"));
    ASSERT_TRUE(field);
    field->setText(QStringLiteral("Our shared tools"));
    sheet->dialogueViewController()->submitButton()->click();

    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return storedDescription().trimmed() == QLatin1String("Our shared tools");
    })) << storedDescription().toStdString();
}

TEST_F(RepositoryControllerTest, anEmptyDescriptionIsStoredEmpty)
{
    bool done = false;
    controller()->setRepositoryDescription(QStringLiteral("first"));
    // A null QString still makes an engaged optional, so this asks for an empty text and does not
    // pass nullopt.
    controller()->setRepositoryDescription(QString());
    // The file is read as soon as this handler runs, so the test relies on the reload finishing
    // after both changes.
    controller()->reloadWithOptions(0, [&](const ErrorPtr&) { done = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }));
    EXPECT_TRUE(storedDescription().trimmed().isEmpty()) << storedDescription().toStdString();
}
