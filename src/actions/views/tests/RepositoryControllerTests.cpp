#include "KDCoreDataStore.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "VLCoreDataInitializer.h"
#include "VLDialogueWindowController.h"
#include "VLEditRepositoryDescriptionViewController.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitMergeProcessInfo.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

class RepositoryControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_store.isValid());
        KDCoreDataStoreDefaults::sharedDefaults().setStoreDirectory(m_store.path());
        m_initializer = std::make_unique<VLCoreDataInitializer>();
        ASSERT_TRUE(m_initializer->initialize(nullptr));
        path = folders.makeRepository();
        repository = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path),
                                                            *ManagedObjectContext::mainContext());
        ASSERT_TRUE(ManagedObjectContext::mainContext()->save(nullptr));
        window.resize(600, 400);
        window.show();
        VLGitActionController::setPresenter(std::make_shared<VLGitActionErrorPresenter>(
            [this](const std::shared_ptr<VLGitRepository>&) { return &window; }));
    }

    void TearDown() override
    {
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
    // The repository's queue writes the two in the order given.
    controller()->setRepositoryDescription(QStringLiteral("first"));
    controller()->setRepositoryDescription(QString());
    EXPECT_TRUE(pumpMainQueueUntil([&] { return storedDescription().isEmpty(); }))
        << storedDescription().toStdString();
}

TEST_F(RepositoryControllerTest, identityCommandsWriteTheRepositorysGitConfiguration)
{
    using Values = std::map<QString, QString>;
    // The commands end on the main queue: pump until the configuration holds what is expected.
    const auto reaches = [this](const Values& expected) {
        Values actual;
        const bool reached = pumpMainQueueUntil([&] {
            for (const auto& [key, value] : expected)
                actual[key] =
                    QString::fromUtf8(folders.git({QStringLiteral("config"), QStringLiteral("--local"),
                                                   QStringLiteral("--default="), key},
                                                  QStringLiteral("repo")))
                        .trimmed();
            return actual == expected;
        });
        drainMainQueue();
        for (const auto& [key, value] : expected)
            EXPECT_EQ(actual[key], value) << key.toStdString();
        return reached;
    };

    controller()->setRepositoryUserName(QStringLiteral("Ada Example"), QStringLiteral("ada@example.org"));
    controller()->setGPGSigningEnabled(true);
    EXPECT_TRUE(reaches({{"user.name", "Ada Example"},
                         {"user.email", "ada@example.org"},
                         {"user.signingkey", ""},
                         {"commit.gpgsign", "true"}}));

    // Only what is given changes.
    controller()->setGPGKeyWithFingerprint(QStringLiteral("0123456789ABCDEF"));
    controller()->setRepositoryUserName(std::nullopt, QStringLiteral("ada@example.com"));
    controller()->setGPGSigningEnabled(false);
    EXPECT_TRUE(reaches({{"user.name", "Ada Example"},
                         {"user.email", "ada@example.com"},
                         {"user.signingkey", "0123456789ABCDEF"},
                         {"commit.gpgsign", "false"}}));
}

TEST_F(RepositoryControllerTest, theIdentityDialogueSubmitsOnlyANameAndAnAddress)
{
    controller()->editRepositoryUserInWindow(nullptr);
    EXPECT_FALSE(controller()->dialogueWindowController());

    controller()->editRepositoryUser();
    VLDialogueWindowController* sheet = controller()->dialogueWindowController();
    ASSERT_TRUE(sheet);
    auto* name = sheet->window()->findChild<QLineEdit*>(QStringLiteral("userNameField"));
    auto* email = sheet->window()->findChild<QLineEdit*>(QStringLiteral("userEmailField"));
    ASSERT_TRUE(name && email);
    QPushButton* submit = sheet->dialogueViewController()->submitButton();

    struct Case {
        const char* name;
        const char* email;
        bool enabled;
    };
    const Case cases[] = {
        {"", "", false},
        {"Ada", "", false},
        {"", "ada@example.org", false},
        {"  ", "ada@example.org", false},
        {"Ada", " \t", false},
        {" Ada Example ", " ada@example.org ", true},
    };
    for (const Case& c : cases) {
        name->setText(QString::fromUtf8(c.name));
        email->setText(QString::fromUtf8(c.email));
        EXPECT_EQ(submit->isEnabled(), c.enabled) << c.name << " / " << c.email;
    }

    submit->click();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.gitStatus({QStringLiteral("config"), QStringLiteral("user.email")},
                                 QStringLiteral("repo")) == 0;
    }));
    drainMainQueue();
    EXPECT_EQ(folders.git({QStringLiteral("config"), QStringLiteral("user.name")}, QStringLiteral("repo"))
                  .trimmed(),
              "Ada Example");
    EXPECT_EQ(folders.git({QStringLiteral("config"), QStringLiteral("user.email")}, QStringLiteral("repo"))
                  .trimmed(),
              "ada@example.org");
}

TEST_F(RepositoryControllerTest, mergeSequenceStepsFollowTheCurrentStep)
{
    struct Case {
        const char* name;
        qint64 current;
        qint64 stepCount;
        void (VLGitRepositoryController::*operation)(VLGitMergeProcessInfo&) const;
        qint64 expectedCurrent;
        QList<qint64> expectedNumbers;
        QList<QString> expectedSnapshots;
    };
    const Case cases[] = {
        {"add after two steps",
         2,
         2,
         &VLGitRepositoryController::addMergeSequenceStep,
         3,
         {1, 2, 3},
         {"", "", ""}},
        {"add before the first step", 0, 0, &VLGitRepositoryController::addMergeSequenceStep, 1, {1}, {""}},
        {"invalidate after an undo",
         1,
         3,
         &VLGitRepositoryController::invalidateMergeSequenceSteps,
         1,
         {1},
         {""}},
        {"invalidate at the last step",
         3,
         3,
         &VLGitRepositoryController::invalidateMergeSequenceSteps,
         3,
         {1, 2, 3},
         {"", "", ""}},
        {"update the current step",
         2,
         3,
         &VLGitRepositoryController::updateSnapshotsInMergeProcessInfo,
         2,
         {1, 2, 3},
         {"", "snapshot", ""}},
        {"update before the first step",
         0,
         2,
         &VLGitRepositoryController::updateSnapshotsInMergeProcessInfo,
         0,
         {1, 2},
         {"", ""}},
        {"update past the last step",
         3,
         2,
         &VLGitRepositoryController::updateSnapshotsInMergeProcessInfo,
         3,
         {1, 2},
         {"", ""}},
        {"update without steps",
         1,
         0,
         &VLGitRepositoryController::updateSnapshotsInMergeProcessInfo,
         1,
         {},
         {}},
    };
    controller()->setWorkingTreeSnapshotter([] { return QVariant(QStringLiteral("snapshot")); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VLGitMergeProcessInfo info;
        for (qint64 number = 1; number <= c.stepCount; ++number) {
            VLGitMergeSequenceStep step;
            step.setStepNumber(number);
            info.steps().append(step);
        }
        info.setCurrentSequenceStep(c.current);
        (controller().get()->*c.operation)(info);
        EXPECT_EQ(info.currentSequenceStep(), c.expectedCurrent);
        QList<qint64> numbers;
        QList<QString> snapshots;
        for (const VLGitMergeSequenceStep& step : info.steps()) {
            numbers.append(step.stepNumber());
            snapshots.append(step.snapshot().toString());
        }
        EXPECT_EQ(numbers, c.expectedNumbers);
        EXPECT_EQ(snapshots, c.expectedSnapshots);
    }

    // A snapshot that cannot be made leaves the step as it was.
    controller()->setWorkingTreeSnapshotter([] { return QVariant(); });
    VLGitMergeProcessInfo info;
    controller()->addMergeSequenceStep(info);
    controller()->updateSnapshotsInMergeProcessInfo(info);
    EXPECT_TRUE(info.steps().at(0).snapshot().isNull());
}
