#include "KDTableView.h"
#include "ModelFixture.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLPopover.h"
#include "VLRemoteSelectorViewController.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>

namespace {

// A repository made by git whose records hold remotes, some linked to a service's repositories,
// and the selector shown below a button of a real window.
class RemoteSelector : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        record = makeRepositoryRecord(RepositoryState::NoCommits);
        ErrorPtr error;
        auto service = VLService::fetchOrCreatePrivateServiceWithType(
            VLServiceType::GitLabCEEE, QUrl(QStringLiteral("https://git.example.test")), mainContext(), &error);
        ASSERT_TRUE(service) << error->debugDescription().toStdString();
        account = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        window.resize(300, 40);
        window.show();
        selector.setDidSelectRemoteHandler([this](const auto& remote) { chosen << remote->name(); });
    }
    void addRemote(const QString& name, bool linked)
    {
        auto remote = mainContext().insert<VLGitRemote>();
        remote->setName(name);
        remote->setURL(QStringLiteral("https://git.example.test/ada/%1.git").arg(name));
        record->addToMany(QStringLiteral("remotes"), remote);
        if (linked)
            remote->setServiceRepository(VLServiceRepository::serviceRepositoryWithName(name, account));
    }
    QStringList rows() const
    {
        QStringList texts;
        for (int row = 0; row < selector.listModel()->rowCount(); ++row)
            texts << selector.listModel()->item(row)->text();
        return texts;
    }
    QString selectedRow()
    {
        const int row = selector.tableView()->selectedRow();
        return row < 0 ? QString() : rows().value(row);
    }
    void show()
    {
        selector.setRepository(record);
        selector.showSelectorForView(&window);
    }
    void key(Qt::Key key) { QTest::keyClick(selector.searchField(), key); }

    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLServiceAccount> account;
    QWidget window;
    VLRemoteSelectorViewController selector;
    QStringList chosen;
};

} // namespace

// Only linked remotes are listed, origin first; typing narrows them by a fuzzy match of the name,
// keeping the chosen remote while it matches; the arrow keys stop at either end; a list emptied by
// the text accepts nothing, and Escape closes without a choice.
TEST_F(RemoteSelector, listsLinkedRemotesFilteredByTheTypedNameAndKeepsTheChoice)
{
    addRemote(QStringLiteral("upstream"), true);
    addRemote(QStringLiteral("mirror"), false);
    addRemote(QStringLiteral("fork-ada"), true);
    addRemote(QStringLiteral("origin"), true);
    show();
    ASSERT_TRUE(selector.popover().isShown());
    EXPECT_EQ(rows(), (QStringList{"origin", "fork-ada", "upstream"}));
    EXPECT_EQ(selectedRow(), "origin");

    key(Qt::Key_Up);
    EXPECT_EQ(selectedRow(), "origin");
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(selectedRow(), "upstream");

    QTest::keyClicks(selector.searchField(), "us");
    EXPECT_EQ(rows(), (QStringList{"upstream"}));
    EXPECT_EQ(selectedRow(), "upstream");
    QTest::keyClick(selector.searchField(), Qt::Key_Backspace);
    EXPECT_EQ(rows(), (QStringList{"upstream"}));
    selector.searchField()->clear();
    QTest::keyClicks(selector.searchField(), "FA");
    EXPECT_EQ(rows(), (QStringList{"fork-ada"}));
    EXPECT_EQ(selectedRow(), "fork-ada");

    QTest::keyClicks(selector.searchField(), "zz");
    EXPECT_TRUE(rows().isEmpty());
    key(Qt::Key_Return);
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_TRUE(selector.popover().isShown());
    key(Qt::Key_Escape);
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_FALSE(selector.popover().isShown());

    // Shown again, the text is gone and the last choice is selected again.
    show();
    EXPECT_TRUE(selector.searchField()->text().isEmpty());
    EXPECT_EQ(rows(), (QStringList{"origin", "fork-ada", "upstream"}));
    EXPECT_EQ(selectedRow(), "fork-ada");
    key(Qt::Key_Return);
    EXPECT_EQ(chosen, QStringList{"fork-ada"});
    EXPECT_FALSE(selector.popover().isShown());
}

// A double-click hands the row's remote over and closes; without a handler it still closes. A
// repository without linked remotes lists none, Return does nothing and Escape closes.
TEST_F(RemoteSelector, doubleClickChoosesAndARepositoryWithoutLinkedRemotesListsNone)
{
    addRemote(QStringLiteral("origin"), true);
    addRemote(QStringLiteral("upstream"), true);
    show();
    KDTableView* table = selector.tableView();
    const QRect second = table->visualRect(selector.listModel()->index(1, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(chosen, QStringList{"upstream"});
    EXPECT_FALSE(selector.popover().isShown());

    selector.setDidSelectRemoteHandler({});
    show();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_FALSE(selector.popover().isShown());

    for (const auto& remote : record->allRemotes())
        remote->setServiceRepository(nullptr);
    show();
    EXPECT_TRUE(rows().isEmpty());
    key(Qt::Key_Return);
    EXPECT_TRUE(selector.popover().isShown());
    key(Qt::Key_Escape);
    EXPECT_FALSE(selector.popover().isShown());
    EXPECT_EQ(chosen, QStringList{"upstream"});
}
