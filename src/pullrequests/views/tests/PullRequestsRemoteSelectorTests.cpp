#include "KDTableView.h"
#include "ModelFixture.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLPopover.h"
#include "VLPullRequestsListHeaderViewController.h"
#include "VLPullRequestsListHeaderViewControllerDelegate.h"
#include "VLRemoteSelectorViewController.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"

#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

class PullRequestsRemoteSelector : public ModelFixture {};

class RecordingDelegate : public VLPullRequestsListHeaderViewControllerDelegate {
public:
    void pullRequestsListHeaderViewControllerDidSelectRemote(VLPullRequestsListHeaderViewController&,
                                                            const std::shared_ptr<VLGitRemote>& remote) override
    {
        chosen << (remote ? remote->name() : QString());
    }
    QStringList chosen;
};

QStringList rows(const VLRemoteSelectorViewController& selector)
{
    QStringList texts;
    for (int row = 0; row < selector.listModel()->rowCount(); ++row)
        texts << selector.listModel()->item(row)->text();
    return texts;
}

} // namespace

// Show Remote Selector offers the remotes linked to a service repository to pick by name, and the
// pick becomes the header's remote; while none is linked it opens the menu of every remote.
TEST_F(PullRequestsRemoteSelector, theHeadersRemoteSelectorPicksALinkedRemoteByName)
{
    auto record = makeRepositoryRecord(RepositoryState::NoCommits);
    ErrorPtr error;
    auto service = VLService::fetchOrCreatePrivateServiceWithType(
        VLServiceType::GitLabCEEE, QUrl(QStringLiteral("https://git.example.test")), mainContext(), &error);
    ASSERT_TRUE(service) << error->debugDescription().toStdString();
    auto ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
    for (const QString name : {"origin", "upstream", "fork"}) {
        auto remote = mainContext().insert<VLGitRemote>();
        remote->setName(name);
        remote->setURL(QStringLiteral("https://git.example.test/ada/%1.git").arg(name));
        record->addToMany(QStringLiteral("remotes"), remote);
        if (name != QLatin1String("origin"))
            remote->setServiceRepository(VLServiceRepository::serviceRepositoryWithName(name, ada));
    }
    ASSERT_TRUE(mainContext().save(&error)) << error->debugDescription().toStdString();

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    VLPullRequestsListHeaderViewController header;
    RecordingDelegate delegate;
    header.setDelegate(&delegate);
    header.setRepository(record);
    layout->addWidget(header.view());
    window.show();
    header.update();
    ASSERT_EQ(delegate.chosen, QStringList{"origin"});

    header.showRemoteSelector();
    VLRemoteSelectorViewController* selector = header.remoteSelector();
    ASSERT_TRUE(selector);
    ASSERT_TRUE(selector->popover().isShown());
    EXPECT_EQ(rows(*selector), (QStringList{"fork", "upstream"}));
    QTest::keyClicks(selector->searchField(), "up");
    QTest::keyClick(selector->searchField(), Qt::Key_Return);
    EXPECT_FALSE(selector->popover().isShown());
    EXPECT_EQ(delegate.chosen, (QStringList{"origin", "upstream"}));
    EXPECT_EQ(header.remote()->name(), "upstream");
    EXPECT_EQ(header.remoteSelectorButton()->text(), "upstream");

    for (const auto& remote : record->allRemotes())
        remote->setServiceRepository(nullptr);
    header.showRemoteSelector();
    EXPECT_FALSE(selector->popover().isShown());
    QMenu* menu = header.remoteSelectorButton()->menu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    QStringList titles;
    for (QAction* action : menu->actions())
        titles << action->text();
    EXPECT_EQ(titles, (QStringList{"origin", "fork", "upstream"}));
    menu->close();
}
