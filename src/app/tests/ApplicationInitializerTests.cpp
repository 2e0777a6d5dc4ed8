#include "LogLineRecorder.h"
#include "ScopedUserDefaultsStorage.h"
#include "UserDefaults.h"
#include "VLAppErrors.h"
#include "VLApplicationInitializer.h"
#include "VLLog.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FailingInitializer : public VLApplicationInitializing {
public:
    bool initialize(ErrorPtr* error) override
    {
        setError(error,
                 Error::make("Test", 9,
                             {{"url", "https://alice:hunter2@example.com/r.git"}, {"password", "plain9"}}));
        return false;
    }
    void uninitialize() override {}
};

class RecordingInitializer : public VLApplicationInitializing {
public:
    RecordingInitializer(QString name, QStringList& journal, bool succeeds = true, int errorCode = 0)
        : m_name(std::move(name))
        , m_journal(journal)
        , m_succeeds(succeeds)
        , m_errorCode(errorCode)
    {
    }
    bool initialize(ErrorPtr* error) override
    {
        m_journal << QStringLiteral("init ") + m_name;
        if (m_errorCode)
            setError(error, VLAppErrors::appErrorWithCode(m_errorCode));
        return m_succeeds;
    }
    void uninitialize() override { m_journal << QStringLiteral("uninit ") + m_name; }

private:
    QString m_name;
    QStringList& m_journal;
    bool m_succeeds;
    int m_errorCode;
};

} // namespace

TEST(VLApplicationInitializer, runsEveryStepOnceInOrderAndUndoesThemInReverse)
{
    QStringList journal;
    VLApplicationInitializer initializer({std::make_shared<RecordingInitializer>("store", journal),
                                          std::make_shared<RecordingInitializer>("crash", journal),
                                          std::make_shared<RecordingInitializer>("git", journal)});
    initializer.initialize();
    EXPECT_TRUE(initializer.isInitialized());
    EXPECT_EQ(initializer.error(), nullptr);
    initializer.uninitialize();
    initializer.uninitialize();
    EXPECT_EQ(journal, QStringList({"init store", "init crash", "init git", "uninit git", "uninit crash",
                                    "uninit store"}));
}

TEST(VLApplicationInitializer, runsTheLaterStepsOnceAfterTheOthersAndUndoesThemFirst)
{
    QStringList journal;
    VLApplicationInitializer initializer({std::make_shared<RecordingInitializer>("store", journal),
                                          std::make_shared<RecordingInitializer>("git", journal)},
                                         {std::make_shared<RecordingInitializer>("services", journal),
                                          std::make_shared<RecordingInitializer>("tidy", journal, false, 2)});
    // Not before the others.
    initializer.initializeLater();
    initializer.initialize();
    EXPECT_EQ(journal, QStringList({"init store", "init git"}));
    initializer.initializeLater();
    initializer.initializeLater();
    ASSERT_NE(initializer.error(), nullptr);
    EXPECT_EQ(initializer.error()->code(), 2);
    initializer.uninitialize();
    EXPECT_EQ(journal, QStringList({"init store", "init git", "init services", "init tidy", "uninit tidy",
                                    "uninit services", "uninit git", "uninit store"}));
}

// A quit before the first window painted undoes only the steps that ran.
TEST(VLApplicationInitializer, undoesNoLaterStepThatDidNotRun)
{
    QStringList journal;
    VLApplicationInitializer initializer({std::make_shared<RecordingInitializer>("store", journal)},
                                         {std::make_shared<RecordingInitializer>("services", journal)});
    initializer.initialize();
    initializer.uninitialize();
    initializer.initializeLater();
    EXPECT_EQ(journal, QStringList({"init store", "uninit store"}));
}

TEST(VLApplicationInitializer, keepsTheErrorOfTheLastFailingStepAndGoesOn)
{
    QStringList journal;
    VLApplicationInitializer initializer(
        {std::make_shared<RecordingInitializer>("first", journal, false, 1),
         std::make_shared<RecordingInitializer>("second", journal, false, 2),
         std::make_shared<RecordingInitializer>("reported-but-succeeded", journal, true, 5),
         std::make_shared<RecordingInitializer>("last", journal)});
    initializer.initialize();
    EXPECT_EQ(journal,
              QStringList({"init first", "init second", "init reported-but-succeeded", "init last"}));
    ASSERT_NE(initializer.error(), nullptr);
    EXPECT_EQ(initializer.error()->code(), 2);
}

TEST(VLApplicationInitializer, logsAFailedStepWithoutItsSecrets)
{
    QTemporaryDir folder;
    const ScopedUserDefaultsStorage storage(folder.filePath("Velto.conf"));
    UserDefaults::standardUserDefaults().setValue(VLUserDefaultsDetailedLoggingEnabled, true);
    std::optional<LogLineRecorder> recorder(std::in_place);
    VLApplicationInitializer initializer({std::make_shared<FailingInitializer>()});
    initializer.initialize();
    const QStringList loggedLines = recorder->lines();
    recorder.reset();
    UserDefaults::standardUserDefaults().setValue(VLUserDefaultsDetailedLoggingEnabled, false);

    const QString log = loggedLines.join(u'\n');
    EXPECT_TRUE(log.contains("Error Domain=Test Code=9")) << log.toStdString();
    EXPECT_TRUE(log.contains("example.com/r.git"));
    EXPECT_FALSE(log.contains("hunter2"));
    EXPECT_FALSE(log.contains("plain9"));
    initializer.uninitialize();
}

#ifdef VELTO_DEBUG
TEST(VLApplicationInitializerDeathTest, assertsWhenAskedASecondTime)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QStringList journal;
    VLApplicationInitializer initializer({std::make_shared<RecordingInitializer>("store", journal)});
    initializer.initialize();
    EXPECT_DEATH(initializer.initialize(), "Application has already been initialized.");
}
#endif
