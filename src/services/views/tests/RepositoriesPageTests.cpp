#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "NotificationCenter.h"
#include "VLGitCloneNotificationManager.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceNotificationManager.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"
#include "VLServiceRepositoryCloning.h"
#include "VLServiceRepositoryController.h"
#include "VLServicesRepositoriesViewController.h"
#include "VLServicesRepositoryCellView.h"
#include "VLServicesRepositoryListModel.h"
#include "VLSettingsTableView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <optional>

namespace {

using Model = VLServicesRepositoryListModel;

// Stands in for the clone area above the services window: records what it was asked.
class RecordingCloning : public VLServiceRepositoryCloning {
public:
    explicit RecordingCloning(QStringList* asked, QStringList folders)
        : m_asked(asked)
        , m_folders(std::move(folders))
    {
    }
    void cloneServiceRepository(const std::shared_ptr<VLServiceRepository>& repository, QWidget*) override
    {
        *m_asked << QStringLiteral("clone ") + repository->name();
    }
    void quickCloneServiceRepository(const std::shared_ptr<VLServiceRepository>& repository,
                                     QWidget*) override
    {
        *m_asked << QStringLiteral("quick clone ") + repository->name();
    }
    void openClonedServiceRepository(const std::shared_ptr<VLServiceRepository>& repository) override
    {
        *m_asked << QStringLiteral("open ") + repository->name();
    }
    QStringList cloneDirectoryFolderNames() override
    {
        if (listingFolders)
            listingFolders();
        return m_folders;
    }
    std::function<void()> listingFolders;
    void setFolders(QStringList folders) { m_folders = std::move(folders); }

private:
    QStringList* m_asked;
    QStringList m_folders;
};

// The Repositories page of an account whose stored repositories are all it has: the server refuses
// every reload, so the rows stay what the store holds.
class RepositoriesPage : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ErrorPtr error;
        const auto service = VLService::fetchOrCreatePrivateServiceWithType(
            VLServiceType::GitLabCEEE, server.url(), mainContext(), &error);
        account = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        account->setValid(true);
        ASSERT_TRUE(mainContext().save(&error));
    }
    void TearDown() override
    {
        window.reset();
        page.reset();
        VLServiceRepositoryCloning::setSharedCloning(nullptr);
        settle();
        ModelFixture::TearDown();
    }
    std::shared_ptr<VLServiceRepository> repository(const QString& name)
    {
        auto repository = VLServiceRepository::serviceRepositoryWithName(name, account);
        repository->setCloneURL(
            QUrl(server.url().toString() + QStringLiteral("ada/") + name + QStringLiteral(".git")));
        repository->setAccessType(VLServiceRepositoryAccessType::Public);
        return repository;
    }
    void show()
    {
        ErrorPtr error;
        ASSERT_TRUE(mainContext().save(&error));
        page = std::make_unique<VLServicesRepositoriesViewController>();
        window = std::make_unique<QWidget>();
        window->resize(900, 600);
        (new QVBoxLayout(window.get()))->addWidget(page->view());
        page->setServiceAccount(account);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        page->update();
        settle();
    }
    static void settle()
    {
        for (int round = 0; round < 3; ++round) {
            VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
            drainMainQueue();
        }
    }
    QListView& list() const { return *page->repositoriesListView(); }
    QModelIndex row(const QString& name) const
    {
        const auto found =
            list().model()->match(list().model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        return found.value(0);
    }
    // Clicks the row's button of that title, as the user does.
    void click(const QString& name, const QString& title)
    {
        const QModelIndex index = row(name);
        ASSERT_TRUE(index.isValid()) << name.toStdString();
        list().scrollTo(index);
        const QStringList titles = index.data(Model::ActionTitlesRole).toStringList();
        const auto rects =
            VLServicesRepositoryCellView::actionButtonRects(list().visualRect(index), titles, list().font());
        const auto at = titles.indexOf(title);
        ASSERT_GE(at, 0) << titles.join(QLatin1Char('|')).toStdString();
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, rects[at].center());
    }
    QString text(const QString& name, int role) const { return row(name).data(role).toString(); }

    LoopbackHTTPServer server{[](const LoopbackHTTPServer::Request&) {
        LoopbackHTTPServer::Reply reply;
        reply.status = 503;
        return reply;
    }};
    std::shared_ptr<VLServiceAccount> account;
    std::unique_ptr<VLServicesRepositoriesViewController> page;
    std::unique_ptr<QWidget> window;
};

} // namespace

// Each cell reads its repository: a placeholder without description, when it was last updated,
// what a fork came from ("…" without its URL), and the private mark.
TEST_F(RepositoriesPage, theCellsShowTheRepositoriesTextsAndPlaceholders)
{
    auto plain = repository(QStringLiteral("plain"));
    auto described = repository(QStringLiteral("described"));
    described->setUserDescription(QStringLiteral("  A   compiler\nfor <i>toys</i> "));
    described->setLastCommitDate(QDateTime::currentDateTime().addDays(-3));
    described->setAccessType(VLServiceRepositoryAccessType::Private);
    auto fork = repository(QStringLiteral("fork"));
    fork->setForked(true);
    fork->setForkURL(QUrl(QStringLiteral("https://git.example.test/bob/fork")));
    auto orphan = repository(QStringLiteral("orphan"));
    orphan->setForked(true);
    show();

    struct Expected {
        const char* name;
        const char* description;
        bool hasDescription;
        const char* updated;
        const char* forked;
        bool isPrivate;
    };
    for (const Expected& expected : {
             Expected{"plain", "No description given", false, "", "", false},
             Expected{"described", "A compiler for <i>toys</i>", true, "updated 3 days ago", "", true},
             Expected{"fork", "No description given", false, "",
                      "forked from https://git.example.test/bob/fork", false},
             Expected{"orphan", "No description given", false, "", "forked from …", false},
         }) {
        const QString name = QString::fromLatin1(expected.name);
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(text(name, Model::DescriptionRole), QString::fromLatin1(expected.description));
        EXPECT_EQ(row(name).data(Model::HasDescriptionRole).toBool(), expected.hasDescription);
        EXPECT_EQ(text(name, Model::UpdatedRole), QString::fromLatin1(expected.updated));
        EXPECT_EQ(text(name, Model::ForkedRole), QString::fromUtf8(expected.forked));
        EXPECT_EQ(row(name).data(Model::PrivateRole).toBool(), expected.isPrivate);
    }
    QStringList order;
    for (int at = 0; at < list().model()->rowCount(); ++at)
        order << list().model()->index(at, 0).data().toString();
    EXPECT_EQ(order, (QStringList{"described", "fork", "orphan", "plain"}));
}

// The rows follow the records' values: a list read again unchanged changes no row, a changed value
// remakes the rows, and a relative date that reads otherwise later changes only its own row.
TEST_F(RepositoriesPage, aListReadAgainChangesOnlyTheRowsWhoseTextsChanged)
{
    auto compiler = repository(QStringLiteral("compiler"));
    auto notes = repository(QStringLiteral("notes"));
    // "just now" for three seconds more, then "1 minute ago".
    notes->setLastCommitDate(QDateTime::currentDateTime().addMSecs(-57000));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    Model model;
    QStringList changes;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { changes << QStringLiteral("reset"); });
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                         changes << QStringLiteral("changed %1-%2 %3")
                                        .arg(from.row())
                                        .arg(to.row())
                                        .arg(roles.value(0) == Model::UpdatedRole ? "updated" : "other");
                     });
    const auto rows = [&] {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row).data().toString() + QLatin1Char('|') +
                         model.index(row).data(Model::DescriptionRole).toString() + QLatin1Char('|') +
                         model.index(row).data(Model::UpdatedRole).toString();
        return texts;
    };

    model.setServiceRepositories({notes, compiler});
    EXPECT_EQ(rows(),
              (QStringList{"compiler|No description given|", "notes|No description given|updated just now"}));
    model.setServiceRepositories({compiler, notes});
    EXPECT_EQ(changes, QStringList{"reset"});

    compiler->setUserDescription(QStringLiteral("A  compiler"));
    model.setServiceRepositories({compiler, notes});
    EXPECT_EQ(changes, (QStringList{"reset", "reset"}));
    EXPECT_EQ(rows().value(0), QStringLiteral("compiler|A compiler|"));

    changes.clear();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return model.setServiceRepositories({compiler, notes}), !changes.isEmpty();
    })) << "the row's age never changed";
    EXPECT_EQ(changes, QStringList{"changed 1-1 updated"});
    EXPECT_EQ(rows().value(1), QStringLiteral("notes|No description given|updated 1 minute ago"));
}

// The buttons of a row send its command for that row: Clone, Quick Clone while Alt is held, Open
// and Clone… for one already in the clone folder; a Mercurial repository's Clone does nothing.
TEST_F(RepositoriesPage, aRowsButtonsCloneQuickCloneOrOpenThatRepository)
{
    QStringList asked;
    VLServiceRepositoryCloning::setSharedCloning(
        std::make_unique<RecordingCloning>(&asked, QStringList{QStringLiteral("present")}));
    for (int index = 0; index < 300; ++index)
        repository(QStringLiteral("project-%1").arg(index, 3, 10, QLatin1Char('0')));
    repository(QStringLiteral("present"));
    repository(QStringLiteral("sketches"))->setSCMType(VLServiceRepositorySCMType::Mercurial);
    show();
    ASSERT_EQ(list().model()->rowCount(), 302);

    click(QStringLiteral("project-250"), QStringLiteral("Clone"));
    click(QStringLiteral("present"), QStringLiteral("Open"));
    click(QStringLiteral("present"), QStringLiteral("Clone…"));
    click(QStringLiteral("sketches"), QStringLiteral("Clone"));
    QTest::keyPress(list().viewport(), Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(row(QStringLiteral("project-007")).data(Model::ActionTitlesRole).toStringList(),
              QStringList{"Quick Clone"});
    click(QStringLiteral("project-007"), QStringLiteral("Quick Clone"));
    QTest::keyRelease(list().viewport(), Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(row(QStringLiteral("project-007")).data(Model::ActionTitlesRole).toStringList(),
              QStringList{"Clone"});
    EXPECT_EQ(asked,
              (QStringList{"clone project-250", "open present", "clone present", "quick clone project-007"}));
}

// Tab reaches the list, the arrows go from row to row and Return, Enter or Space press the row's
// first button that is on; a row that cannot be cloned does nothing. The list took no focus, and a
// keyboard could press no row's button.
TEST_F(RepositoriesPage, theKeyboardReachesTheRowsAndPressesTheRowsButton)
{
    QStringList asked;
    VLServiceRepositoryCloning::setSharedCloning(
        std::make_unique<RecordingCloning>(&asked, QStringList{QStringLiteral("present")}));
    repository(QStringLiteral("alpha"));
    repository(QStringLiteral("present"));
    repository(QStringLiteral("sketches"))->setSCMType(VLServiceRepositorySCMType::Mercurial);
    show();
    ASSERT_EQ(list().model()->rowCount(), 3);
    QApplication::setActiveWindow(window.get());
    for (int press = 0; press < 10 && !list().hasFocus(); ++press)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Tab);
    ASSERT_TRUE(list().hasFocus());
    EXPECT_EQ(list().currentIndex(), row(QStringLiteral("alpha"))) << "Tab made the first row current";
    QTest::keyClick(&list(), Qt::Key_Return);
    QTest::keyClick(&list(), Qt::Key_Down);
    QTest::keyClick(&list(), Qt::Key_Enter);
    QTest::keyClick(&list(), Qt::Key_Down);
    EXPECT_EQ(list().currentIndex(), row(QStringLiteral("sketches")));
    QTest::keyClick(&list(), Qt::Key_Space);
    EXPECT_EQ(asked, (QStringList{"clone alpha", "open present"}));
}

// Left and Right move the keyboard's button within a row among the buttons that are on, stopping at
// either end, and a row made current starts on its first: an already cloned row's Clone… is
// reached from its Open. Only the first button of a row was reachable.
TEST_F(RepositoriesPage, leftAndRightReachEveryButtonOfTheCurrentRow)
{
    QStringList asked;
    VLServiceRepositoryCloning::setSharedCloning(
        std::make_unique<RecordingCloning>(&asked, QStringList{QStringLiteral("present")}));
    repository(QStringLiteral("alpha"));
    repository(QStringLiteral("present"));
    show();
    ASSERT_EQ(list().model()->rowCount(), 2);
    QApplication::setActiveWindow(window.get());
    list().setFocus();
    list().setCurrentIndex(row(QStringLiteral("present")));
    const auto press = [&](std::initializer_list<Qt::Key> keys) {
        for (const Qt::Key key : keys)
            QTest::keyClick(&list(), key);
        QTest::keyClick(&list(), Qt::Key_Return);
    };
    press({Qt::Key_Right});
    press({Qt::Key_Right});
    press({Qt::Key_Left, Qt::Key_Left});
    press({Qt::Key_Right, Qt::Key_Up, Qt::Key_Right});
    press({Qt::Key_Down});
    EXPECT_EQ(list().currentIndex(), row(QStringLiteral("present")));
    EXPECT_EQ(asked,
              (QStringList{"clone present", "clone present", "open present", "clone alpha", "open present"}));
}

// An Azure DevOps Server user account's page offers no Create Repository…, since repositories live in
// its projects; a project's page, and a GitLab account's, do.
TEST_F(RepositoriesPage, createRepositoryIsOfferedWhereARepositoryCanBeCreated)
{
    ErrorPtr error;
    const auto azure = VLService::fetchOrCreatePrivateServiceWithType(VLServiceType::AzureDevOpsServer,
                                                                      server.url(), mainContext(), &error);
    const auto ann = VLServiceAccount::userServiceAccountWithService(azure, QStringLiteral("ann"));
    const auto project =
        VLServiceAccount::organizationServiceAccountWithService(azure, QStringLiteral("Proj"));
    const struct {
        const char* name;
        std::shared_ptr<VLServiceAccount> account;
        bool offersCreate;
    } cases[] = {{"Azure DevOps Server user", ann, false},
                 {"Azure DevOps Server project", project, true},
                 {"GitLab CE/EE user", account, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        c.account->setValid(true);
        account = c.account;
        show();
        bool offered = false;
        for (const QAbstractButton* button : page->tableView()->findChildren<QAbstractButton*>())
            offered =
                offered || (button->text() == QStringLiteral("Create Repository…") && button->isVisible());
        EXPECT_EQ(offered, c.offersCreate);
        window.reset();
        page.reset();
    }
}

// A clone that ends with a folder of a row's name in the clone folder turns that row's Clone into
// Open and Clone… at once; the others keep their Clone.
TEST_F(RepositoriesPage, aFinishedCloneTurnsItsRowsCloneIntoOpen)
{
    QStringList asked;
    auto cloning = std::make_unique<RecordingCloning>(&asked, QStringList{});
    RecordingCloning* folders = cloning.get();
    VLServiceRepositoryCloning::setSharedCloning(std::move(cloning));
    repository(QStringLiteral("fresh"));
    repository(QStringLiteral("other"));
    show();
    const auto titles = [this](const char* name) {
        return row(QLatin1String(name)).data(Model::ActionTitlesRole).toStringList();
    };
    ASSERT_EQ(titles("fresh"), QStringList{"Clone"});

    folders->setFolders({QStringLiteral("fresh")});
    VLGitCloneNotificationManager::postCloneDidFinishNotification();
    EXPECT_EQ(titles("fresh"), (QStringList{"Open", "Clone…"}));
    EXPECT_EQ(titles("other"), QStringList{"Clone"});
}

// A folder that came or went in the clone folder while the window was in the background (a clone in
// a terminal, a folder moved to the trash) changes its row's buttons when the window is main again.
TEST_F(RepositoriesPage, theWindowBecomingMainAgainReadsTheCloneFolderAgain)
{
    QStringList asked;
    auto cloning = std::make_unique<RecordingCloning>(&asked, QStringList{QStringLiteral("gone")});
    RecordingCloning* folders = cloning.get();
    VLServiceRepositoryCloning::setSharedCloning(std::move(cloning));
    repository(QStringLiteral("gone"));
    repository(QStringLiteral("fresh"));
    show();
    const auto titles = [this](const char* name) {
        return row(QLatin1String(name)).data(Model::ActionTitlesRole).toStringList();
    };
    ASSERT_EQ(titles("gone"), (QStringList{"Open", "Clone…"}));

    folders->setFolders({QStringLiteral("fresh")});
    QEvent activated(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activated);
    drainMainQueue();
    EXPECT_EQ(titles("gone"), QStringList{"Clone"});
    EXPECT_EQ(titles("fresh"), (QStringList{"Open", "Clone…"}));
}

// The search keeps the rows whose name or clone URL's last component matches, in their order; a
// search that keeps nothing says so above the list, and ending it brings every row back.
TEST_F(RepositoriesPage, theSearchFiltersTheRowsByNameOrCloneURL)
{
    repository(QStringLiteral("compiler"));
    repository(QStringLiteral("Notes"));
    repository(QStringLiteral("website"))
        ->setCloneURL(QUrl(QStringLiteral("https://git.example.test/ada/homepage.git")));
    // An encoded address is matched by its decoded last component.
    repository(QStringLiteral("bistro"))
        ->setCloneURL(QUrl(QStringLiteral("https://git.example.test/ada/caf%C3%A9.git")));
    show();
    const auto shown = [&] {
        QStringList names;
        for (const auto& repository : page->repositoriesListModel()->shownServiceRepositories())
            names << repository->name();
        return names.join(QLatin1Char(',')).toStdString();
    };
    for (const auto& [pattern, expected] : std::initializer_list<std::pair<const char*, const char*>>{
             {"", "bistro,compiler,Notes,website"},
             {"nts", "Notes"},
             {"NTS", "Notes"},
             {"hmpg", "website"},
             {"e", "bistro,compiler,Notes,website"},
             {"co", "compiler"},
             {"café", "bistro"},
             {"cox", ""},
         }) {
        page->setSearchPattern(QString::fromUtf8(pattern));
        EXPECT_EQ(shown(), expected) << pattern;
    }
    EXPECT_TRUE(list().isHidden());
    const QLabel* last = page->tableView()->rowViews().last()->findChild<QLabel*>(QStringLiteral("value"));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->text(), QStringLiteral("No repositories"));
    page->setSearchPattern({});
    EXPECT_FALSE(list().isHidden());
    EXPECT_EQ(shown(), "bistro,compiler,Notes,website");
}

// The page asks for its list before it lists the clone folder, which may hold many folders: the
// reload's requests go out meanwhile.
TEST_F(RepositoriesPage, theListIsAskedForBeforeTheCloneFolderIsListed)
{
    QStringList asked;
    auto cloning = std::make_unique<RecordingCloning>(&asked, QStringList{});
    std::optional<bool> reloadingWhileListing;
    cloning->listingFolders = [&] {
        reloadingWhileListing = page->serviceRepositoryController()->isReloading();
    };
    VLServiceRepositoryCloning::setSharedCloning(std::move(cloning));
    show();
    EXPECT_EQ(reloadingWhileListing, std::optional(true));
}

// An empty list reads as loading while the reload runs, and as empty once it has ended: an
// account with hundreds of repositories read "No repositories" while its first list loaded.
TEST_F(RepositoriesPage, anEmptyListReadsAsLoadingUntilTheReloadEnds)
{
    const auto lastRowText = [&] {
        const auto rows = page->tableView()->rowViews();
        const auto* value =
            rows.isEmpty() ? nullptr : rows.last()->findChild<QLabel*>(QStringLiteral("value"));
        return value ? value->text() : QString();
    };
    std::optional<QString> whileReloading;
    auto cloning = std::make_unique<RecordingCloning>(nullptr, QStringList{});
    cloning->listingFolders = [&] {
        if (!whileReloading && page->serviceRepositoryController()->isReloading())
            whileReloading = lastRowText();
    };
    VLServiceRepositoryCloning::setSharedCloning(std::move(cloning));
    show();
    EXPECT_EQ(whileReloading, std::optional(QStringLiteral("Loading repositories…")));
    EXPECT_EQ(lastRowText(), QStringLiteral("No repositories"));
}

// Rows that arrive are laid out as the page takes them, with the scroll bars they need, so that the
// page's next paint is its only one: laid out on a later turn, the list was first painted with a
// horizontal bar it did not need, then laid out and painted again without it.
TEST_F(RepositoriesPage, rowsThatArriveAreLaidOutWithTheScrollBarTheyNeedAtOnce)
{
    show();
    ASSERT_TRUE(list().isHidden());
    for (int number = 0; number < 200; ++number)
        repository(QStringLiteral("project%1").arg(number, 3, 10, QLatin1Char('0')));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    NotificationCenter::defaultCenter().post(
        {QString::fromLatin1(VLServiceRepositoriesDidUpdateNotification), nullptr, {}});

    EXPECT_EQ(list().model()->rowCount(), 200);
    EXPECT_TRUE(list().isVisible());
    EXPECT_TRUE(list().verticalScrollBar()->isVisible());
    EXPECT_GT(list().verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(list().horizontalScrollBar()->isVisible()) << "the rows fit the list's width";
    EXPECT_EQ(list().indexAt(QPoint(1, 1)).data().toString(), QStringLiteral("project000"));
}

// Rows follow the list's width as the window narrows or widens: narrowed, they stayed as wide as the
// list was first, under a horizontal scroll bar, their buttons out of sight.
TEST_F(RepositoriesPage, rowsFollowTheListsWidthWhenTheWindowIsResized)
{
    for (int number = 0; number < 40; ++number)
        repository(QStringLiteral("project%1").arg(number, 3, 10, QLatin1Char('0')));
    VLServiceRepositoryCloning::setSharedCloning(std::make_unique<RecordingCloning>(nullptr, QStringList{}));
    show();
    for (const int width : {700, 500, 1200, 800}) {
        SCOPED_TRACE(width);
        window->resize(width, 600);
        QApplication::processEvents();
        EXPECT_FALSE(list().horizontalScrollBar()->isVisible());
        const QModelIndex first = list().model()->index(0, 0);
        EXPECT_EQ(list().visualRect(first).width(), list().viewport()->width());
        const auto buttons = VLServicesRepositoryCellView::actionButtonRects(
            list().visualRect(first), first.data(Model::ActionTitlesRole).toStringList(), list().font());
        ASSERT_FALSE(buttons.isEmpty());
        EXPECT_TRUE(list().viewport()->rect().contains(buttons.last())) << "the last button shows";
    }
}

// The list's first rows take away only the "No repositories" row: the rows above it keep their
// cells rather than being made, laid out and painted again as the list first paints. A list that
// empties brings the row back.
TEST_F(RepositoriesPage, rowsThatArriveKeepTheSettingsRowsAboveTheList)
{
    show();
    const auto listChanged = [&] {
        ErrorPtr error;
        ASSERT_TRUE(mainContext().save(&error));
        NotificationCenter::defaultCenter().post(
            {QString::fromLatin1(VLServiceRepositoriesDidUpdateNotification), nullptr, {}});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto lastRowText = [&] {
        const auto* value = page->tableView()->rowViews().last()->findChild<QLabel*>(QStringLiteral("value"));
        return value ? value->text() : QString();
    };
    // The failed reload's warning and the group above the list.
    QList<QWidget*> above = page->tableView()->rowViews();
    ASSERT_EQ(above.size(), 3);
    ASSERT_EQ(lastRowText(), QStringLiteral("No repositories"));
    above.removeLast();
    const QPointer<QWidget> group = above.last();

    const auto website = repository(QStringLiteral("website"));
    listChanged();
    EXPECT_EQ(page->tableView()->rowViews(), above);
    const QWidget* lastRow = page->tableView()->rowViews().last();
    EXPECT_EQ(page->tableView()->height(),
              lastRow->mapTo(page->tableView(), QPoint(0, lastRow->height())).y() +
                  page->tableView()->rowsMargins().bottom())
        << "as high as its rows";
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->isVisible());
    EXPECT_TRUE(list().isVisible());

    mainContext().deleteObject(website);
    listChanged();
    EXPECT_EQ(page->tableView()->rowViews().size(), 3);
    EXPECT_EQ(lastRowText(), QStringLiteral("No repositories"));
    EXPECT_TRUE(list().isHidden());
}

// The list reads as a stack of cards: the first row has an edge above it, as each row has below.
TEST_F(RepositoriesPage, theFirstRowHasAnEdgeAboveAsEveryRowHasBelow)
{
    repository(QStringLiteral("compiler"));
    auto notes = repository(QStringLiteral("notes"));
    notes->setAccessType(VLServiceRepositoryAccessType::Private);
    show();
    const QImage image = list().viewport()->grab().toImage();
    const int x = 4;
    for (const QString& name : {QStringLiteral("compiler"), QStringLiteral("notes")}) {
        SCOPED_TRACE(name.toStdString());
        const QRect rect = list().visualRect(row(name));
        ASSERT_FALSE(rect.isEmpty());
        const QColor edge = image.pixelColor(x, rect.bottom());
        EXPECT_NE(edge, image.pixelColor(x, rect.center().y())) << "the edge below shows";
        if (row(name).row() == 0)
            EXPECT_EQ(image.pixelColor(x, rect.top()), edge);
        else
            EXPECT_NE(image.pixelColor(x, rect.top()), edge) << "no double line between rows";
    }
}

// A failed reload's reason stands whole above the heading, and the list follows the heading with
// only the rows' margin between them: the reason, on one line or wrapped in a narrower window,
// leaves no blank band.
TEST_F(RepositoriesPage, theListFollowsTheHeadingUnderAFailedReloadsReason)
{
    repository(QStringLiteral("compiler"));
    show();
    const QList<QWidget*> rows = page->tableView()->rowViews();
    ASSERT_EQ(rows.size(), 2);
    const auto* reason = rows.first()->findChild<QLabel*>(QStringLiteral("value"));
    ASSERT_TRUE(reason);
    ASSERT_TRUE(reason->text().startsWith(QStringLiteral("The repositories could not be reloaded: ")))
        << reason->text().toStdString();
    const QWidget* heading = rows.last();
    for (const int width : {900, 500}) {
        SCOPED_TRACE(width);
        window->resize(width, 600);
        settle();
        EXPECT_GE(reason->height(), reason->heightForWidth(reason->width())) << "the reason shows whole";
        const int headingBottom = heading->mapTo(page->view(), QPoint(0, heading->height())).y();
        const int listTop = list().mapTo(page->view(), QPoint(0, 0)).y();
        EXPECT_EQ(listTop - headingBottom, page->tableView()->rowsMargins().bottom());
    }
}

// The list starts where its heading starts and ends where the heading's row ends, in a narrow
// window and in one wider than the rows grow.
TEST_F(RepositoriesPage, theListLinesUpWithItsHeading)
{
    repository(QStringLiteral("compiler"));
    show();
    for (const int width : {700, 1600}) {
        SCOPED_TRACE(width);
        window->resize(width, 600);
        settle();
        const QWidget* heading = page->tableView()->rowViews().last();
        const QLabel* title = heading->findChild<QLabel*>(QStringLiteral("title"));
        ASSERT_TRUE(title);
        ASSERT_EQ(title->text(), QStringLiteral("Repositories"));
        const QRect headingRect(heading->mapTo(page->view(), QPoint(0, 0)), heading->size());
        const QRect listRect(list().mapTo(page->view(), QPoint(0, 0)), list().size());
        EXPECT_EQ(listRect.left(), title->mapTo(page->view(), QPoint(0, 0)).x());
        EXPECT_EQ(listRect.left(), headingRect.left());
        EXPECT_EQ(listRect.right(), headingRect.right());
    }
}
