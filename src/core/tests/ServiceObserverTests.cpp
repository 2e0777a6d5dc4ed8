/*
 * Checks which service notifications reach a general observer and an observer bound to one
 * account, and on which thread. The shared manager posts, the observers filter and forward to
 * their delegates, and each delegate writes a word per call, so the lists show both delivery and
 * order.
 */
#include "MainQueuePump.h"
#include "VLServiceAccountObserver.h"
#include "VLServiceAccountObserving.h"
#include "VLServiceNotificationManager.h"
#include "VLServicesObserver.h"
#include "VLServicesObserving.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Writes down what it hears, by operation.
struct Heard : VLServicesObserving, VLServiceAccountObserving {
    void servicesDidUpdate(const Notification&) override { names << QStringLiteral("services"); }
    void serviceAccountsDidUpdate(const Notification&) override { names << QStringLiteral("accounts"); }
    void serviceRepositoriesDidUpdate(const Notification&) override
    {
        names << QStringLiteral("repositories");
    }
    void servicePullRequestsDidUpdate(const Notification&) override
    {
        names << QStringLiteral("pullRequests");
    }
    void serviceAccountDidAuthorize(const Notification& notification) override
    {
        // Adds the state string from the notification's user info, so the list also shows that the
        // payload arrived.
        names << QStringLiteral("authorize:") +
                     notification.userInfo
                         .value(QLatin1String(VLServiceAccountDidAuthorizeNotificationUserInfoStateKey))
                         .toString();
    }
    void servicePublicKeysDidUpdate(const Notification&) override { names << QStringLiteral("keys"); }
    void serviceActivitiesDidUpdateProgress(const Notification&) override
    {
        names << QStringLiteral("progress");
    }
    QStringList names;
};

// Any non-empty changeset will do. Its object number 9 matches neither account in the test,
// because filtering goes by the account ID passed to the post and not by the changeset.
VLUpdateChangeset changed()
{
    VLUpdateChangeset changeset;
    changeset.addUpdatedObjectIDs({ObjectID(QStringLiteral("s"), QStringLiteral("ServiceAccount"), 9)});
    return changeset;
}

} // namespace

// A services observer hears every account's news and those about none; an account observer only
// its own account's; an operation the delegate leaves out drops its notification; a post from a
// worker arrives later on the main thread; an empty changeset posts nothing.
TEST(VLServicesObserver, servicesObserverHearsAllAndAccountObserverOnlyItsAccount)
{
    const ObjectID mine(QStringLiteral("store"), QStringLiteral("ServiceAccount"), 1);
    const ObjectID other(QStringLiteral("store"), QStringLiteral("ServiceAccount"), 2);
    // The observers get pointers to these delegates, so the delegates are declared first and
    // destroyed last.
    Heard all;
    Heard one;
    VLServicesObserver servicesObserver(&all);
    VLServiceAccountObserver accountObserver(mine, &one);
    servicesObserver.startObserving();
    accountObserver.startObserving();
    const auto& manager = VLServiceNotificationManager::sharedManager();

    manager.postServicesDidUpdateNotificationWithChangeset(changed());
    // The empty changeset adds no second "services" to the list.
    manager.postServicesDidUpdateNotificationWithChangeset(VLUpdateChangeset());
    manager.postServiceRepositoriesDidUpdateNotificationWithServiceAccountID(mine, changed());
    manager.postServiceRepositoriesDidUpdateNotificationWithServiceAccountID(other, changed());
    manager.postServicePublicKeysDidUpdateNotificationWithServiceAccountID(mine, changed());
    manager.postServicePublicKeysDidUpdateNotificationWithServiceAccountID(other, changed());
    manager.postServiceActivitiesDidUpdateProgressNotificationWithServiceAccountID(mine);
    // Names no account, so the account observer stays silent and "progress" appears once, from the
    // post before. The activities update that follows has no matching override in Heard.
    manager.postServiceActivitiesDidUpdateProgressNotification();
    manager.postServiceActivitiesDidUpdateNotification();
    // join() makes sure the post has been made before the next check. If the entry is still
    // absent, it is waiting for the main queue and not for the worker.
    std::thread([&] {
        manager.postServiceAccountDidAuthorizeNotificationWithAuthCode(QStringLiteral("c"),
                                                                       QStringLiteral("s"));
    }).join();
    EXPECT_FALSE(all.names.contains(QStringLiteral("authorize:s"))) << "not before the main thread runs it";
    drainMainQueue();

    // "repositories" appears twice, once for each account, while the list below has it once, for
    // the observer's own account. The key updates and progress posts leave no entry here.
    EXPECT_EQ(all.names, (QStringList{QStringLiteral("services"), QStringLiteral("repositories"),
                                      QStringLiteral("repositories"), QStringLiteral("authorize:s")}));
    EXPECT_EQ(one.names, (QStringList{QStringLiteral("repositories"), QStringLiteral("keys"),
                                      QStringLiteral("progress")}));

    // After stopping, a post for its own account must leave the list at its three entries.
    accountObserver.stopObserving();
    manager.postServicePublicKeysDidUpdateNotificationWithServiceAccountID(mine, changed());
    EXPECT_EQ(one.names.size(), 3);
}
