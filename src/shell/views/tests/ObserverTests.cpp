#include "MainQueuePump.h"
#include "VLApplicationObserver.h"
#include "VLKeyboardActionOutlineView.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ApplicationParty : public VLApplicationObserving {
public:
    void applicationWillTerminateNotification(const Notification& notification) override
    {
        names.append(notification.name);
    }
    void applicationDidFinishLaunchingNotification(const Notification& notification) override
    {
        names.append(notification.name);
    }
    QStringList names;
};

} // namespace

TEST(VLApplicationObserver, handsTheApplicationNotificationsToItsDelegateWhileObserving)
{
    auto party = std::make_shared<ApplicationParty>();
    VLApplicationObserver observer(party);
    observer.startObserving();
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(VLApplicationDidFinishLaunchingNotification));
    NotificationCenter::defaultCenter().post(QString::fromLatin1(VLApplicationWillTerminateNotification));
    EXPECT_EQ(party->names, (QStringList{QString::fromLatin1(VLApplicationDidFinishLaunchingNotification),
                                         QString::fromLatin1(VLApplicationWillTerminateNotification)}));
    observer.stopObserving();
    NotificationCenter::defaultCenter().post(QString::fromLatin1(VLApplicationWillTerminateNotification));
    EXPECT_EQ(party->names.size(), 2);
}

TEST(VLKeyboardActionOutlineView, returnWithAnyModifiersDoesWhatADoubleClickDoes)
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("one")));
    VLKeyboardActionOutlineView view;
    view.setModel(&model);
    view.setCurrentIndex(model.index(0, 0));
    int activations = 0;
    view.setDoubleAction([&](const QModelIndex& index) { activations += index.isValid(); });
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(activations, 2);
}
