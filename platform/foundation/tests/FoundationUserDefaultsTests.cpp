#include "NotificationCenter.h"
#include "UserDefaults.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

constexpr char KilledWriterFileVariable[] = "VELTO_DEFAULTS_KILLED_WRITER_FILE";

class FoundationUserDefaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        defaults().resetStorage(filePath());
    }
    // The folder goes with the fixture: nothing may still be writing into it.
    void TearDown() override { defaults().synchronize(); }
    UserDefaults& defaults() { return UserDefaults::standardUserDefaults(); }
    QString filePath() const { return m_dir.filePath("Velto.conf"); }
    QByteArray fileContents() const
    {
        QFile file(filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The keys of the change notifications posted while the block runs.
    QStringList changesDuring(const std::function<void()>& block)
    {
        QStringList keys;
        ObserverToken token = NotificationCenter::defaultCenter().addObserver(
            UserDefaultsDidChangeNotification, &defaults(), [&keys](const Notification& n) {
                keys << n.userInfo.value(UserDefaultsChangedKeyKey).toString();
            });
        block();
        return keys;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FoundationUserDefaults, storedValuesWinOverRegisteredDefaults)
{
    defaults().registerDefaults({{"flag", true}, {"count", 3}});
    EXPECT_TRUE(defaults().boolForKey("flag"));
    EXPECT_EQ(defaults().integerForKey("count"), 3);
    EXPECT_FALSE(defaults().contains("flag"));
    EXPECT_FALSE(defaults().value("missing").isValid());

    defaults().setValue("flag", false);
    EXPECT_FALSE(defaults().boolForKey("flag"));
    EXPECT_TRUE(defaults().contains("flag"));
    defaults().removeObject("flag");
    EXPECT_TRUE(defaults().boolForKey("flag"));
}

TEST_F(FoundationUserDefaults, registeredDefaultsAreNeverWritten)
{
    defaults().registerDefaults({{"registered", "r"}});
    defaults().setValue("stored", "s");
    defaults().synchronize();
    QSettings file(filePath(), QSettings::IniFormat);
    EXPECT_EQ(file.allKeys(), QStringList{"stored"});
}

TEST_F(FoundationUserDefaults, typedGettersReadBackWhatTheFileHolds)
{
    defaults().setValue("bool", true);
    defaults().setValue("falseBool", false);
    defaults().setValue("int", qint64(1) << 40);
    defaults().setValue("double", 2.5);
    defaults().setValue("string", QStringLiteral("Grüße"));
    defaults().setValue("list", QStringList{"a", "b"});
    defaults().setValue("single", QStringList{"only"});
    defaults().synchronize();
    // A fresh instance sees only the strings of the INI file.
    defaults().resetStorage(filePath());
    EXPECT_TRUE(defaults().boolForKey("bool"));
    EXPECT_FALSE(defaults().boolForKey("falseBool"));
    EXPECT_EQ(defaults().integerForKey("int"), qint64(1) << 40);
    EXPECT_DOUBLE_EQ(defaults().doubleForKey("double"), 2.5);
    EXPECT_EQ(defaults().integerForKey("double"), 2);
    EXPECT_EQ(defaults().stringForKey("string"), QStringLiteral("Grüße"));
    EXPECT_EQ(defaults().stringListForKey("list"), (QStringList{"a", "b"}));
    EXPECT_EQ(defaults().stringListForKey("single"), QStringList{"only"});
    EXPECT_FALSE(defaults().boolForKey("missing"));
    EXPECT_EQ(defaults().integerForKey("missing"), 0);
    EXPECT_TRUE(defaults().stringForKey("missing").isNull());
    EXPECT_TRUE(defaults().stringListForKey("missing").isEmpty());
}

// A flag that an earlier run left in the file reads as 1 or 0 through the integer getter, as it did
// when it was set; the file's text "true" read as 0.
TEST_F(FoundationUserDefaults, aFlagLeftInTheFileByAnEarlierRunCountsAsOneOrZero)
{
    // A file this process never opened: QSettings keeps what it wrote for the files it has open.
    const QString earlier = m_dir.filePath("Earlier.conf");
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\non=true\noff=false\n");
    file.close();
    defaults().resetStorage(earlier);
    EXPECT_EQ(defaults().integerForKey("on"), 1);
    EXPECT_EQ(defaults().integerForKey("off"), 0);
    EXPECT_TRUE(defaults().boolForKey("on"));
}

TEST_F(FoundationUserDefaults, settingWhatIsStoredLeavesTheFileAlone)
{
    defaults().registerDefaults({{"title", true}});
    defaults().setValue("title", false);
    defaults().setValue("count", 3);
    defaults().synchronize();
    const auto inode = [this] {
        struct stat status {};
        return ::stat(QFile::encodeName(filePath()).constData(), &status) == 0 ? status.st_ino : ino_t(0);
    };
    const ino_t written = inode();
    ASSERT_NE(written, ino_t(0));
    // As read back at the next start: the values come from the file as text.
    defaults().resetStorage(filePath());
    defaults().registerDefaults({{"title", true}});
    defaults().setValue("title", false);
    defaults().setValue("count", 3);
    defaults().synchronize();
    EXPECT_EQ(inode(), written) << "the file was written again";

    // A value equal to the registered default is still stored when set.
    defaults().registerDefaults({{"again", "a"}});
    defaults().setValue("again", "a");
    EXPECT_TRUE(defaults().contains("again"));
    defaults().synchronize();
    EXPECT_NE(inode(), written);
}

TEST_F(FoundationUserDefaults, changesAreNotifiedOnlyWhenTheValueChanges)
{
    defaults().registerDefaults({{"mode", "a"}});
    EXPECT_EQ(changesDuring([&] { defaults().setValue("mode", "b"); }), QStringList{"mode"});
    EXPECT_TRUE(changesDuring([&] { defaults().setValue("mode", "b"); }).isEmpty());
    EXPECT_EQ(changesDuring([&] { defaults().removeObject("mode"); }), QStringList{"mode"});
    EXPECT_TRUE(changesDuring([&] { defaults().removeObject("mode"); }).isEmpty());
    EXPECT_TRUE(changesDuring([&] { defaults().setValue("mode", "a"); }).isEmpty());

    defaults().setValue("enabled", true);
    defaults().synchronize();
    defaults().resetStorage(filePath());
    // "true" read back from the file is the same value as true.
    EXPECT_TRUE(changesDuring([&] { defaults().setValue("enabled", true); }).isEmpty());
    EXPECT_EQ(changesDuring([&] { defaults().setValue("enabled", QVariant()); }), QStringList{"enabled"});
    EXPECT_FALSE(defaults().contains("enabled"));
}

TEST_F(FoundationUserDefaults, isUsableFromManyThreads)
{
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back(QThread::create([this, t] {
            for (int i = 0; i < 200; ++i) {
                defaults().setValue(QStringLiteral("key%1").arg(t), i);
                (void)defaults().integerForKey(QStringLiteral("key%1").arg((t + 1) % 4));
            }
        }));
        threads.back()->start();
    }
    for (auto& thread : threads)
        thread->wait();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(defaults().integerForKey(QStringLiteral("key%1").arg(t)), 199);
}

// Another writer holds the file's lock (as a second instance of the application would): the change
// is the caller's to read at once, the thread that made it goes on (its events, the main queue's
// work), and the file gets it whole once the lock is gone, with nothing of the write left beside.
TEST_F(FoundationUserDefaults, aChangeIsWrittenWithoutHoldingUpTheThreadThatMadeIt)
{
    defaults().setValue("before", "the lock");
    defaults().synchronize();
    QLockFile otherWriter(filePath() + QStringLiteral(".lock"));
    ASSERT_TRUE(otherWriter.lock());

    defaults().setValue("held", "up");
    EXPECT_EQ(defaults().stringForKey("held"), "up");
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(fileContents().contains("held")) << "written past the other writer's lock";

    otherWriter.unlock();
    QDeadlineTimer deadline(30000);
    while (!fileContents().contains("held=up") && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_TRUE(fileContents().contains("held=up")) << fileContents().constData();
    EXPECT_TRUE(fileContents().contains("before=the lock"));
    defaults().synchronize();
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Velto.conf"});
}

// The main thread asks to be told once its change is on disk: it goes on at once, and is told only
// when the file holds the change, here once another writer let go of the file's lock.
TEST_F(FoundationUserDefaults, theCallerIsToldOnceItsChangeIsOnDiskWithoutWaitingForIt)
{
    QLockFile otherWriter(filePath() + QStringLiteral(".lock"));
    ASSERT_TRUE(otherWriter.lock());
    defaults().setValue("theme", "Night");
    const auto fileHeldTheChange = std::make_shared<std::optional<bool>>();
    defaults().synchronize(
        [this, fileHeldTheChange] { *fileHeldTheChange = fileContents().contains("theme=Night"); });
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(fileHeldTheChange->has_value()) << "told before the file could be written";
    EXPECT_EQ(defaults().stringForKey("theme"), "Night");

    otherWriter.unlock();
    QDeadlineTimer deadline(30000);
    while (!fileHeldTheChange->has_value() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(fileHeldTheChange->has_value());
    EXPECT_TRUE(fileHeldTheChange->value());
}

// A hand edit can leave lines that are no settings: a change is written over them and nothing is
// said; a file that cannot be written after all is told of, once.
TEST_F(FoundationUserDefaults, aFileEditedIntoNonsenseTakesTheChangeAndOnlyAFailedWriteIsTold)
{
    const QString folder = m_dir.filePath("config");
    const QString path = folder + "/Velto.conf";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile edited(path);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("[General]\ntheme=Day\n%%% not a setting\n[Unclosed\nsize=12\n");
    edited.close();
    defaults().resetStorage(path);
    int failures = 0;
    ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        UserDefaultsWriteDidFailNotification, &defaults(), [&failures](const Notification&) { ++failures; });
    const auto settle = [this] {
        bool written = false;
        defaults().synchronize([&written] { written = true; });
        QDeadlineTimer deadline(30000);
        while (!written && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
    };

    defaults().setValue("theme", "Night");
    settle();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("theme").toString(), "Night");

    // A file where the folder was: nothing can be written there.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    defaults().setValue("theme", "Dusk");
    settle();
    defaults().setValue("theme", "Dawn");
    settle();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(defaults().stringForKey("theme"), "Dawn");
}

// Run only as the child of aChangeToldOnDiskSurvivesTheProcessKilledRightAfter: dies the moment it is
// told that its change is on disk.
TEST(UserDefaultsKilledWriter, DISABLED_changeAndDieOnceToldOnDisk)
{
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.resetStorage(qEnvironmentVariable(KilledWriterFileVariable));
    defaults.setValue("theme", "Night");
    defaults.synchronize([] { std::raise(SIGKILL); });
    for (QDeadlineTimer deadline(60000); !deadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
}

TEST_F(FoundationUserDefaults, aChangeToldOnDiskSurvivesTheProcessKilledRightAfter)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(KilledWriterFileVariable), filePath());
    child.setProcessEnvironment(environment);
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_also_run_disabled_tests"),
         QStringLiteral("--gtest_filter=UserDefaultsKilledWriter.DISABLED_changeAndDieOnceToldOnDisk")});
    ASSERT_TRUE(child.waitForFinished(120000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().data();
    defaults().resetStorage(filePath());
    EXPECT_EQ(defaults().stringForKey("theme"), "Night");
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Velto.conf"});
}
