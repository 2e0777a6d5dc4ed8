#include "MainQueue.h"
#include "MainQueuePump.h"
#include "ScopedUserDefaultsStorage.h"
#include "UserDefaults.h"
#include "VLKeyPathObserver.h"
#include "VLUserDefaultsKeyObserver.h"

#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace {

struct Change {
    QString key;
    QVariant newValue;
    QVariant oldValue;
    bool onMainThread;
};

class RecordingParty : public VLUserDefaultsKeyObserving {
public:
    void userDefaultsDidChangeKey(const QString& key, const QVariantMap& change) override
    {
        changes.append({key, change.value(QString::fromLatin1(VLKeyValueChangeNewKey)),
                        change.value(QString::fromLatin1(VLKeyValueChangeOldKey)),
                        MainQueue::isMainThread()});
    }
    QList<Change> changes;
};

class UserDefaultsKeyObserverTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_userDefaults.emplace(m_folder.filePath(QStringLiteral("Velto.conf")));
    }
    UserDefaults& defaults() { return UserDefaults::standardUserDefaults(); }

    std::shared_ptr<RecordingParty> party = std::make_shared<RecordingParty>();

private:
    QTemporaryDir m_folder;
    std::optional<ScopedUserDefaultsStorage> m_userDefaults;
};

} // namespace

TEST_F(UserDefaultsKeyObserverTest, reportsChangesOfItsKeysWithNewAndOldValuesUntilStopped)
{
    defaults().setValue(QStringLiteral("Watched"), 1);
    VLUserDefaultsKeyObserver observer(party, {QStringLiteral("Watched")});
    observer.startObserving();
    ASSERT_TRUE(observer.isObserving());

    defaults().setValue(QStringLiteral("Watched"), 2);
    defaults().setValue(QStringLiteral("Other"), 5);
    ASSERT_EQ(party->changes.size(), 1);
    EXPECT_EQ(party->changes[0].key, QStringLiteral("Watched"));
    EXPECT_EQ(party->changes[0].newValue.toInt(), 2);
    EXPECT_EQ(party->changes[0].oldValue.toInt(), 1);

    observer.stopObserving();
    defaults().setValue(QStringLiteral("Watched"), 3);
    drainMainQueue();
    EXPECT_EQ(party->changes.size(), 1);
}

TEST_F(UserDefaultsKeyObserverTest, staysIdleWithoutKeys)
{
    VLUserDefaultsKeyObserver observer(party);
    observer.startObserving();
    EXPECT_FALSE(observer.isObserving());
}

TEST_F(UserDefaultsKeyObserverTest, bringsChangesOfOtherThreadsToTheMainThread)
{
    VLUserDefaultsKeyObserver observer(party, {QStringLiteral("Watched")});
    observer.startObserving();
    std::thread([this] { defaults().setValue(QStringLiteral("Watched"), QStringLiteral("x")); }).join();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !party->changes.isEmpty(); }));
    EXPECT_TRUE(party->changes[0].onMainThread);
    EXPECT_EQ(party->changes[0].newValue.toString(), QStringLiteral("x"));
}

TEST_F(UserDefaultsKeyObserverTest, dropsReportsForAPartyThatIsGone)
{
    VLUserDefaultsKeyObserver observer(party, {QStringLiteral("Watched")});
    observer.startObserving();
    std::weak_ptr<RecordingParty> weakParty = party;
    party.reset();
    defaults().setValue(QStringLiteral("Watched"), 9);
    EXPECT_TRUE(weakParty.expired());
}

TEST(VLKeyPathObserver, callsTheLatestHandlerOfAKeyPathUntilUnregistered)
{
    QObject object;
    VLKeyPathObserver observer(&object);
    int first = 0;
    int second = 0;
    observer.registerKeyPath(QStringLiteral("objectName"), [&] { ++first; });
    observer.registerKeyPath(QStringLiteral("objectName"), [&] { ++second; });
    EXPECT_EQ(observer.observedKeyPaths(), QStringList{QStringLiteral("objectName")});

    object.setObjectName(QStringLiteral("a"));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    observer.unregisterKeyPath(QStringLiteral("objectName"));
    object.setObjectName(QStringLiteral("b"));
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(observer.observedKeyPaths().isEmpty());
}

TEST(VLKeyPathObserver, survivesTheObservedObjectGoingFirst)
{
    auto object = std::make_unique<QObject>();
    VLKeyPathObserver observer(object.get());
    observer.registerKeyPath(QStringLiteral("objectName"), [] {});
    object.reset();
    EXPECT_EQ(observer.observedObject(), nullptr);
    EXPECT_TRUE(observer.observedKeyPaths().isEmpty());
    observer.unregisterKeyPath(QStringLiteral("objectName"));
    observer.unregisterAllKeyPaths();
}
