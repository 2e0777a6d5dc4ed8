#include "GitLabDialect.h"
#include "LoopbackHTTPServer.h"
#include "OpenMenuStep.h"
#include "PaintedTextRecorder.h"
#include "PrivateSessionBus.h"
#include "RepositoryWindowFixture.h"
#include "RightClickedList.h"
#include "ServicesKeyring.h"
#include "TextContrast.h"
#include "VLActionBarView.h"
#include "VLContentViewControllerFactory.h"
#include "VLDialogueViewController.h"
#include "VLDialogueWindowController.h"
#include "VLEmptyViewController.h"
#include "VLErrorController.h"
#include "VLGitBranch.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteManager.h"
#include "VLMainContentViewController.h"
#include "VLMenuItem.h"
#include "VLPullRequestStatusController.h"
#include "VLPullRequestsConversationModel.h"
#include "VLPullRequestsConversationSearchScopeConfiguration.h"
#include "VLPullRequestsConversationViewController.h"
#include "VLPullRequestsDetailViewController.h"
#include "VLPullRequestsInitializer.h"
#include "VLPullRequestsItemController.h"
#include "VLPullRequestsListHeaderViewController.h"
#include "VLPullRequestsListModel.h"
#include "VLPullRequestsListViewController.h"
#include "VLPullRequestsSearchScopeConfiguration.h"
#include "VLPullRequestsViewController.h"
#include "VLRemoteBranchMenuGenerator.h"
#include "VLRepositorySidebarItem.h"
#include "VLRepositorySidebarItemsController.h"
#include "VLRepositorySidebarViewController.h"
#include "VLRepositoryViewController.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLSegmentedTouchBarItem.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceAccountManager.h"
#include "VLServiceNotificationManager.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestCloseViewController.h"
#include "VLServicePullRequestController.h"
#include "VLServicePullRequestMergeViewController.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"
#include "VLServicesDeletePullRequestCommentViewController.h"
#include "VLServicesImageViewHelpers.h"
#include "VLServicesPullRequestCommentViewController.h"
#include "VLServicesPullRequestEditDescriptionViewController.h"
#include "VLServicesPullRequestViewController.h"
#include "VLTouchBarController.h"
#include "VLWarningView.h"
#include "VLWindowCloseAndQuitActions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSemaphore>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const QByteArray Token = "glpat-view0123456789abcdef";

QStringList rowTexts(const QAbstractItemModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        rows << QStringList{index.data().toString(), index.data(VLPullRequestsListModel::InfoRole).toString(),
                            index.data(VLPullRequestsListModel::BadgeRole).toString()}
                    .join(QStringLiteral(" | "));
    }
    return rows;
}

// Every row of the outline, children indented.
QStringList outlineTexts(const QAbstractItemModel& model, const QModelIndex& parent = {}, int depth = 0)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (!index.data().toString().isEmpty())
            rows << QString(depth * 2, QLatin1Char(' ')) + index.data().toString();
        rows << outlineTexts(model, index, depth + 1);
    }
    return rows;
}

// Whether the widget shows any text: pixels of a clearly other shade than its background's.
bool showsInk(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    if (image.isNull())
        return false;
    const int background = qGray(image.pixel(0, 0));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (std::abs(qGray(image.pixel(x, y)) - background) > 80)
                return true;
    return false;
}

// The label paints each of its lines within its width, and all of them together hold the text.
void expectToShowWhole(QLabel* label, const QString& text)
{
    ASSERT_TRUE(label);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return label->isVisible() && label->height() > 0 && label->text().contains(text.left(8)); }));
    PaintedTextRecorder painted(label->size());
    label->render(&painted);
    QString shown;
    for (qsizetype line = 0; line < painted.texts().size(); ++line) {
        shown += painted.texts().at(line);
        EXPECT_LE(painted.textSpans().at(line).second, label->width()) << painted.texts().at(line).toStdString();
    }
    shown.remove(QChar(0x200B));
    EXPECT_TRUE(shown.contains(text)) << shown.toStdString();
}

QAction* menuItem(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The dialogue the coordinator shows now, once it is there.
template <class Dialogue> Dialogue* shownDialogue()
{
    Dialogue* shown = nullptr;
    pumpMainQueueUntil(
        [&] {
            const auto* window = VLServicePullRequestController::sharedController().dialogueWindowController();
            shown = window ? dynamic_cast<Dialogue*>(window->dialogueViewController()) : nullptr;
            return shown && shown->view() && shown->view()->isVisible();
        },
        30000);
    return shown;
}

// The Pull Requests section of a real window over a repository made by git whose origin is linked
// to a project of a GitLab server (the loopback dialect); the token on the keychain of a private bus.
class PullRequestsView : public RepositoryWindowFixture {
protected:
    void SetUp() override
    {
        RepositoryWindowFixture::SetUp();
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
        VLPullRequestsInitializer::install();
        dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
        dialect.addProject(1, QStringLiteral("tool"));
        dialect.setNotes(
            QStringLiteral("ada/tool"), 2,
            {GitLabDialect::noteJSON(700, QStringLiteral("Merged main in."), dialect.userJSON(), true),
             GitLabDialect::noteJSON(701, QStringLiteral("Nice **work**.\nOne nit."), dialect.userJSON())});
        addMergeRequest(1, QStringLiteral("First change"), QStringLiteral("2026-01-01T10:00:00Z"));
        addMergeRequest(2, QStringLiteral("Second\nchange"), QStringLiteral("2026-01-02T10:00:00Z"),
                        QStringLiteral("Fixes the *login*: <b>not bold</b>"), QStringLiteral("opened"), true);

        ErrorPtr error;
        auto service = VLService::fetchOrCreatePrivateServiceWithType(VLServiceType::GitLabCEEE, server.url(),
                                                                      mainContext(), &error);
        ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        ada->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        ada->setAccountID(QStringLiteral("7"));
        ada->setValid(true);
        auto tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), ada);
        record = makeRepositoryRecord(RepositoryState::DetachedHead);
        folders.git({QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"),
                     QStringLiteral("https://gitlab.example.test/ada/tool.git")},
                    QStringLiteral("repo"));
        folders.git({QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("upstream"),
                     QStringLiteral("https://unknown.example.test/upstream.git")},
                    QStringLiteral("repo"));
        addRemote(record, QStringLiteral("upstream"), QStringLiteral("https://unknown.example.test/upstream.git"), nullptr);
        addRemote(record, QStringLiteral("origin"), QStringLiteral("https://gitlab.example.test/ada/tool.git"), tool);
        ASSERT_TRUE(mainContext().save(&error)) << error->debugDescription().toStdString();
        auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*ada);
        credentials.accessToken = QString::fromLatin1(Token);
        ASSERT_TRUE(VLServiceAccountCredentialsManager(*service).store().createOrUpdateAccessToken(
            credentials, &error));
    }
    void TearDown() override
    {
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        VLContentViewControllerFactory::sharedFactory().unregisterFactory(
            QString::fromLatin1(VLPullRequestsNavigationIdentifier));
        RepositoryWindowFixture::TearDown();
    }
    void addRemote(const std::shared_ptr<VLGitRepository>& repository, const QString& name, const QString& url,
                   const std::shared_ptr<VLServiceRepository>& linked)
    {
        auto remote = mainContext().insert<VLGitRemote>();
        remote->setName(name);
        remote->setURL(url);
        repository->addToMany(QStringLiteral("remotes"), remote);
        if (linked)
            remote->setServiceRepository(linked);
    }
    void addMergeRequest(qint64 iid, const QString& title, const QString& createdAt,
                         const QString& description = QString(), const QString& state = QStringLiteral("opened"),
                         bool assignedToAda = false)
    {
        QJsonObject json = GitLabDialect::mergeRequestJSON(900 + iid, iid, title, dialect.userJSON(),
                                                           QStringLiteral("topic-%1").arg(iid), QStringLiteral("main"),
                                                           QStringLiteral("a").repeated(40), state);
        json.insert(QStringLiteral("created_at"), createdAt);
        if (!description.isEmpty())
            json.insert(QStringLiteral("description"), description);
        if (assignedToAda)
            json.insert(QStringLiteral("assignee"), dialect.userJSON());
        dialect.addMergeRequest(QStringLiteral("ada/tool"), json);
    }
    VLPullRequestsViewController* section() const
    {
        auto* view = window->window()->findChild<QWidget*>(QStringLiteral("VLPullRequestsViewController"));
        return view ? qobject_cast<VLPullRequestsViewController*>(KDViewController::viewControllerForView(view))
                    : nullptr;
    }
    VLPullRequestsListViewController& list() const { return section()->listViewController(); }
    bool waitForRows(const QStringList& expected)
    {
        return pumpMainQueueUntil(
            [&] { return section() && list().listModel() && rowTexts(*list().listModel()) == expected; }, 30000);
    }
    // The window shows the repository's pull requests: the two the server starts with, listed.
    bool showTheTwoOpenPullRequests()
    {
        showWindow(QSize(1100, 700));
        window->showPullRequestsForRepositoryWithUUID(record->uuid());
        return waitForRows({QStringLiteral("Second change | #2 by ada | Open"),
                            QStringLiteral("First change | #1 by ada | Open")});
    }
    void clickRow(int row)
    {
        QListView* table = list().tableView();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(list().listModel()->index(row)).center());
    }
    VLPullRequestsConversationViewController& conversation() const
    {
        return section()->detailViewController().conversationViewController();
    }
    QModelIndex conversationRow(const QString& text) const
    {
        VLPullRequestsConversationModel* model = conversation().model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == text)
                return model->index(row, 0);
        return QModelIndex();
    }
    // The window lists both pull requests and shows the second's conversation with ada's comment.
    bool showSecondPullRequestsConversation()
    {
        showWindow(QSize(1100, 700));
        window->showPullRequestsForRepositoryWithUUID(record->uuid());
        if (!waitForRows({QStringLiteral("Second change | #2 by ada | Open"),
                          QStringLiteral("First change | #1 by ada | Open")}))
            return false;
        clickRow(0);
        return pumpMainQueueUntil([&] { return section()->pullRequest() != nullptr; }) &&
               pumpMainQueueUntil(
                   [&] { return conversationRow(QStringLiteral("ada: Nice **work**. One nit.")).isValid(); }, 30000);
    }
    // The bar's button of that title now: one the bar replaced is hidden until it is deleted.
    QToolButton* actionBarButton(const QString& text) const
    {
        QToolButton* found = nullptr;
        for (QToolButton* button : section()->detailViewController().actionBarView()->findChildren<QToolButton*>())
            if (button->text() == text && (!found || !found->isVisible()))
                found = button;
        return found;
    }
    // The row's write and reload items, as its menu shows them: " (off)" after one disabled.
    std::string rowMenuItems(int row = 0)
    {
        QStringList items;
        const OpenMenuStep read([&](QMenu& popup) {
            const QStringList shown = {
                QStringLiteral("Merge…"),       QStringLiteral("Close…"), QStringLiteral("Edit Description…"),
                QStringLiteral("Add Comment…"), QStringLiteral("Reload"), QStringLiteral("Reload All")};
            for (QAction* action : popup.actions())
                if (shown.contains(action->text()))
                    items << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
            QTest::keyClick(&popup, Qt::Key_Escape);
        });
        QListView* table = list().tableView();
        Q_EMIT table->customContextMenuRequested(table->visualRect(list().listModel()->index(row)).center());
        return items.join(QStringLiteral(", ")).toStdString();
    }
    // The conversation menu's Add Comment…, and the buttons its rows draw: ada's comment's own and
    // the add-comment link.
    bool conversationOffersAddComment() const
    {
        const auto menu = conversation().menuForIndex(conversationRow(QStringLiteral("Add a comment…")));
        return menu && !menu->actions().isEmpty() && menu->actions().last()->isEnabled();
    }
    std::string conversationRowButtons() const
    {
        QStringList buttons;
        for (const QString& row :
             {QStringLiteral("ada: Nice **work**. One nit."), QStringLiteral("Add a comment…")})
            buttons << conversationRow(row).data(VLPullRequestsConversationModel::ActionsRole).toStringList();
        return buttons.join(QLatin1Char(' ')).toStdString();
    }
    int rowOf(const QString& title) const
    {
        for (int row = 0; row < list().listModel()->rowCount(); ++row)
            if (list().listModel()->index(row).data().toString() == title)
                return row;
        return -1;
    }
    // A right click on the row, then the item, as the user picks it from the popup; false when the
    // menu has no such item enabled.
    bool chooseFromRowMenu(int row, const QString& text)
    {
        bool found = false;
        const OpenMenuStep choose([&](QMenu& popup) {
            QAction* item = menuItem(popup, text);
            found = item && item->isEnabled();
            if (found)
                popup.setActiveAction(item);
            QTest::keyClick(&popup, found ? Qt::Key_Return : Qt::Key_Escape);
        });
        QListView* table = list().tableView();
        Q_EMIT table->customContextMenuRequested(table->visualRect(list().listModel()->index(row)).center());
        return found;
    }
    int singleLoads(qint64 iid) const
    {
        int count = 0;
        for (const auto& request : server.requests())
            if (request.target.contains("/merge_requests/" + QByteArray::number(iid)) &&
                !request.target.contains("/notes"))
                ++count;
        return count;
    }

    // The create form from the list's button, filled for branch login onto main.
    VLServicesPullRequestViewController* openFilledCreateForm()
    {
        QPushButton* create = list().headerViewController().createPullRequestButton();
        if (!pumpMainQueueUntil([&] { return create->isEnabled(); }))
            return nullptr;
        QTest::mouseClick(create, Qt::LeftButton);
        auto* form = shownDialogue<VLServicesPullRequestViewController>();
        if (!form)
            return nullptr;
        QTest::keyClicks(form->titleField(), QStringLiteral("Login page"));
        form->headBranchField()->setCurrentText(QStringLiteral("login"));
        form->baseBranchField()->setCurrentText(QStringLiteral("main"));
        return form;
    }

    int createsSent() const
    {
        int creates = 0;
        for (const auto& request : server.requests())
            creates += request.method == "POST" && request.target.endsWith("/merge_requests");
        return creates;
    }

    // The merge-request lists fetched from the server so far.
    int listLoads() const
    {
        int count = 0;
        for (const auto& request : server.requests()) {
            const qsizetype query = request.target.indexOf('?');
            if ((query < 0 ? request.target : request.target.left(query)).endsWith("/merge_requests"))
                ++count;
        }
        return count;
    }

    std::shared_ptr<VLServiceAccount> ada;
    GitLabDialect dialect{Token};
    // Writes are carried out, then their answer is lost that way.
    std::atomic<LoopbackHTTPServer::Reply::Loss> losesWriteAnswers = LoopbackHTTPServer::Reply::Loss::None;
    // Writes arrive, but their connection closes before the service carries them out.
    std::atomic<bool> dropsWritesUndone = false;
    // Every connection closes unanswered, as when the server is out of reach.
    std::atomic<bool> outOfReach = false;
    // While set, a merge-request list is answered only once the test releases it.
    std::atomic<bool> holdsListAnswers = false;
    QSemaphore releasedListAnswers;
    LoopbackHTTPServer server{[this](const auto& request) {
        if (holdsListAnswers && request.method == "GET" &&
            request.target.split('?').first().endsWith("/merge_requests"))
            releasedListAnswers.acquire();
        if (outOfReach || (dropsWritesUndone && request.method != "GET")) {
            LoopbackHTTPServer::Reply dropped;
            dropped.closesWithoutAnswer = true;
            return dropped;
        }
        LoopbackHTTPServer::Reply reply = dialect.answer(request);
        return request.method != "GET" ? reply.lost(losesWriteAnswers) : reply;
    }};
};

} // namespace

TEST(PullRequestsViewSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("PullRequestsView.*"), &output))
        << output.constData();
}

// An account marked offline while its server was out of reach is asked again as the section shows:
// back online, the list loads and no "This account is offline." stays above it until a Refresh.
TEST_F(PullRequestsView, anAccountMarkedOfflineIsAskedAgainAsTheSectionShows)
{
    ada->setOffline(true);
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    EXPECT_TRUE(list().warningView()->message().isEmpty()) << list().warningView()->message().toStdString();
    EXPECT_FALSE(ada->isOffline());
}

// Shown, the section chooses origin over upstream and lists its open merge requests, newest first;
// after a reload one added on the server is there and a closed one has left, the selection staying
// on its pull request. A selected row shows its conversation: the rendered description (HTML as
// text) and the comments but the server's own note.
TEST_F(PullRequestsView, listsTheChosenRemotesPullRequestsAndShowsTheSelectedConversation)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    EXPECT_EQ(list().headerViewController().remoteSelectorButton()->text(), QStringLiteral("origin"));
    EXPECT_TRUE(list().headerViewController().isCreatePullRequestButtonEnabled());
    EXPECT_TRUE(list().warningView()->message().isEmpty());
    EXPECT_EQ(section()->currentContentViewController(), &section()->emptyViewController());
    EXPECT_EQ(section()->emptyViewController().titleText(), QStringLiteral("No pull request selected"));
    const auto shownImages = [](const QWidget* pane) {
        int count = 0;
        for (const QLabel* label : pane->findChildren<QLabel*>())
            count += label->isVisibleTo(pane) && !label->pixmap().isNull();
        return count;
    };
    EXPECT_EQ(shownImages(section()->emptyViewController().view()), 1) << "the pane's image above its title";

    clickRow(0);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return section()->pullRequest() != nullptr; }));
    VLPullRequestsDetailViewController& detail = section()->detailViewController();
    EXPECT_EQ(section()->currentContentViewController(), &detail);
    EXPECT_EQ(detail.titleLabel()->text(), QStringLiteral("Pull Request #2"));
    // Beside the list of a 1,100-pixel window the header shows the number, every tab and the
    // browser button whole.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QTabBar* tabs = detail.contentViewSwitch();
    for (int index = 0; index < tabs->count(); ++index)
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(index))) << tabs->tabText(index).toStdString();
    for (QWidget* part : {static_cast<QWidget*>(detail.titleLabel()), static_cast<QWidget*>(tabs),
                          detail.view()->findChild<QWidget*>(QStringLiteral("viewPullRequestInBrowser"))}) {
        EXPECT_GE(part->width(), part->sizeHint().width()) << part->objectName().toStdString();
        EXPECT_LE(part->mapTo(detail.view(), QPoint(part->width(), 0)).x(), detail.view()->width());
    }
    auto* conversation = detail.conversationViewController().model();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return outlineTexts(*conversation).join(QLatin1Char('\n')).contains(QStringLiteral("One nit.")); },
        30000))
        << outlineTexts(*conversation).join(QLatin1Char('\n')).toStdString();
    const QStringList outline = outlineTexts(*conversation);
    EXPECT_EQ(outline.first(), QStringLiteral("#2 Second change"));
    EXPECT_EQ(conversation->index(0, 0).data(VLPullRequestsConversationModel::InfoRole).toString(),
              QStringLiteral("ada wants to merge into main from topic-2 · assigned to ada"));
    EXPECT_EQ(outline.at(1), QStringLiteral("ada: Fixes the *login*: <b>not bold</b>"));
    EXPECT_TRUE(outline.contains(QStringLiteral("ada: Nice **work**. One nit.")));
    EXPECT_EQ(outline.last(), QStringLiteral("Add a comment…"));
    // Drawn, not blank; kept beside the tests for a look.
    const QImage drawnConversation = detail.view()->grab().toImage();
    drawnConversation.save(QDir::current().absoluteFilePath(QStringLiteral("velto-pull-request-conversation.png")));
    QSet<QRgb> colours;
    for (int y = 0; y < drawnConversation.height(); y += 3)
        for (int x = 0; x < drawnConversation.width(); x += 3)
            colours.insert(drawnConversation.pixel(x, y));
    EXPECT_GT(colours.size(), 8) << "the conversation is drawn";
    EXPECT_FALSE(outline.join(QLatin1Char('\n')).contains(QStringLiteral("Merged main in."))) << "the server's note";

    addMergeRequest(3, QStringLiteral("Third change"), QStringLiteral("2026-01-03T10:00:00Z"));
    addMergeRequest(1, QStringLiteral("First change"), QStringLiteral("2026-01-01T10:00:00Z"), QString(),
                    QStringLiteral("closed"));
    section()->performAction(QStringLiteral("reload:"), nullptr);
    ASSERT_TRUE(waitForRows({QStringLiteral("Third change | #3 by ada | Open"),
                             QStringLiteral("Second change | #2 by ada | Open")}))
        << rowTexts(*list().listModel()).join(QLatin1Char('\n')).toStdString();
    const QModelIndexList selected = list().tableView()->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().row(), 1);
    EXPECT_EQ(section()->pullRequest()->number(), 2);

    list().setSearchPattern(QStringLiteral("VLPullRequestsSearchFilterText"), QStringLiteral("THIRD"));
    EXPECT_EQ(rowTexts(*list().listModel()), QStringList{QStringLiteral("Third change | #3 by ada | Open")});
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !section()->pullRequest(); }));
    EXPECT_EQ(section()->currentContentViewController(), &section()->emptyViewController());
    list().clearSearchPatterns();
    EXPECT_EQ(list().listModel()->rowCount(), 2);
}

// A list longer than the window keeps its rows as wide as the list, the badge at their right end
// whole, and never scrolls sideways, whichever way the divider is dragged.
// An unselected row's state badge stands out as drawn, in a light appearance and in a dark one: the
// pixel most unlike the badge's own ground (its text) differs from it clearly.
TEST_F(PullRequestsView, theRowsStateBadgeReadsInALightAndADarkAppearance)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    const QPalette original = QApplication::palette();
    const auto restorePalette = qScopeGuard([&] { QApplication::setPalette(original); });
    QPalette dark = original;
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, QColor(45, 45, 45));
        dark.setColor(group, QPalette::Base, QColor(36, 36, 36));
        dark.setColor(group, QPalette::Mid, QColor(50, 50, 50));
        dark.setColor(group, QPalette::BrightText, QColor(80, 80, 80));
        dark.setColor(group, QPalette::WindowText, QColor(235, 235, 235));
        dark.setColor(group, QPalette::Text, QColor(235, 235, 235));
    }
    const std::pair<const char*, QPalette> appearances[] = {{"light", original}, {"dark", dark}};
    QListView* table = list().tableView();
    table->clearSelection();
    for (const auto& [name, palette] : appearances) {
        SCOPED_TRACE(name);
        QApplication::setPalette(palette);
        drainMainQueue();
        // The badge where the row draws it: at its top right, as tall as its small font.
        const QRect row = table->visualRect(list().listModel()->index(1, 0)).adjusted(10, 6, -10, -6);
        QFont small = table->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        const QFontMetrics metrics(small);
        const int width = metrics.horizontalAdvance(QStringLiteral("Open")) + 12;
        const QRect badge(row.right() - width + 3, row.top() + 2, width - 6, metrics.height());
        EXPECT_GE(TextContrast::ofArea(table->viewport(), badge), 3.0);
    }
}

// A merge request its author marks as a draft reads "Draft" in its row, not "Open", and "Open" once
// the server says it is ready.
TEST_F(PullRequestsView, aDraftReadsDraftInItsRowUntilItIsMarkedReady)
{
    const auto addThird = [&](bool draft) {
        QJsonObject json = GitLabDialect::mergeRequestJSON(
            903, 3, QStringLiteral("Third change"), dialect.userJSON(), QStringLiteral("topic-3"),
            QStringLiteral("main"), QStringLiteral("a").repeated(40), QStringLiteral("opened"));
        json.insert(QStringLiteral("created_at"), QStringLiteral("2026-01-03T10:00:00Z"));
        json.insert(QStringLiteral("draft"), draft);
        dialect.addMergeRequest(QStringLiteral("ada/tool"), json);
    };
    addThird(true);
    showWindow(QSize(1100, 700));
    window->showPullRequestsForRepositoryWithUUID(record->uuid());
    ASSERT_TRUE(waitForRows({QStringLiteral("Third change | #3 by ada | Draft"),
                             QStringLiteral("Second change | #2 by ada | Open"),
                             QStringLiteral("First change | #1 by ada | Open")}))
        << rowTexts(*list().listModel()).join(QLatin1Char('\n')).toStdString();

    addThird(false);
    section()->performAction(QStringLiteral("reload:"), nullptr);
    EXPECT_TRUE(waitForRows({QStringLiteral("Third change | #3 by ada | Open"),
                             QStringLiteral("Second change | #2 by ada | Open"),
                             QStringLiteral("First change | #1 by ada | Open")}))
        << rowTexts(*list().listModel()).join(QLatin1Char('\n')).toStdString();
}

// A draft is not merged by the service: its row's menu offers Merge… only once the server says it
// is ready, while Close… stays offered.
TEST_F(PullRequestsView, aDraftIsOfferedForMergingOnlyOnceItIsMarkedReady)
{
    const auto markFirst = [&](bool draft) {
        QJsonObject json = GitLabDialect::mergeRequestJSON(
            901, 1, QStringLiteral("First change"), dialect.userJSON(), QStringLiteral("topic-1"),
            QStringLiteral("main"), QStringLiteral("a").repeated(40), QStringLiteral("opened"));
        json.insert(QStringLiteral("created_at"), QStringLiteral("2026-01-01T10:00:00Z"));
        json.insert(QStringLiteral("draft"), draft);
        dialect.addMergeRequest(QStringLiteral("ada/tool"), json);
    };
    markFirst(true);
    showWindow(QSize(1100, 700));
    window->showPullRequestsForRepositoryWithUUID(record->uuid());
    ASSERT_TRUE(waitForRows({QStringLiteral("Second change | #2 by ada | Open"),
                             QStringLiteral("First change | #1 by ada | Draft")}))
        << rowTexts(*list().listModel()).join(QLatin1Char('\n')).toStdString();
    const std::string others = "Close…, Edit Description…, Add Comment…, Reload, Reload All";
    EXPECT_EQ(rowMenuItems(1), "Merge… (off), " + others);
    EXPECT_EQ(rowMenuItems(0), "Merge…, " + others);

    markFirst(false);
    section()->performAction(QStringLiteral("reload:"), nullptr);
    ASSERT_TRUE(waitForRows({QStringLiteral("Second change | #2 by ada | Open"),
                             QStringLiteral("First change | #1 by ada | Open")}));
    EXPECT_EQ(rowMenuItems(1), "Merge…, " + others);
}

// Once the server refuses the token, the writes on a pull request are no longer offered, in the
// row's menu, the detail's bar and the conversation's menu, while Reload is; once the account is
// valid again they come back.
TEST_F(PullRequestsView, writesAreNotOfferedWhileTheServerRefusesTheToken)
{
    ASSERT_TRUE(showSecondPullRequestsConversation());
    EXPECT_EQ(conversationRowButtons(), "editComment: deleteComment: addComment:");
    // Merge… as the detail's: off, the base branch not being fetched here.
    const std::string offered = "Merge… (off), Close…, Edit Description…, Add Comment…, Reload, Reload All";
    EXPECT_EQ(rowMenuItems(), offered);
    EXPECT_TRUE(actionBarButton(QStringLiteral("Add Comment…"))->isEnabled());
    EXPECT_TRUE(actionBarButton(QStringLiteral("Close…"))->isEnabled());
    EXPECT_TRUE(conversationOffersAddComment());

    const auto storeToken = [&](const QString& token) {
        auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*ada);
        credentials.accessToken = token;
        ErrorPtr error;
        ASSERT_TRUE(VLServiceAccountCredentialsManager(*ada->service())
                        .store()
                        .createOrUpdateAccessToken(credentials, &error));
    };
    storeToken(QStringLiteral("glpat-revoked"));
    section()->performAction(QStringLiteral("reload:"), nullptr);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !ada->isValid(); }, 30000));
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] { return !actionBarButton(QStringLiteral("Add Comment…"))->isEnabled(); }, 10000));
    EXPECT_FALSE(actionBarButton(QStringLiteral("Close…"))->isEnabled());
    EXPECT_EQ(rowMenuItems(), "Merge… (off), Close… (off), Edit Description… (off), Add Comment… (off), "
                              "Reload, Reload All");
    EXPECT_FALSE(conversationOffersAddComment());
    EXPECT_EQ(conversationRowButtons(), "");

    // As the check of the token the user enters again marks it and tells.
    storeToken(QString::fromLatin1(Token));
    ada->setValid(true);
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    VLUpdateChangeset changeset;
    changeset.addUpdatedObject(*ada);
    VLServiceNotificationManager::sharedManager().postServiceAccountsDidUpdateNotificationWithChangeset(
        changeset);
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] { return actionBarButton(QStringLiteral("Add Comment…"))->isEnabled(); }, 10000));
    EXPECT_EQ(rowMenuItems(), offered);
}

// Another author's pull request takes comments from the user, but its description is the author's
// to edit: the row menu's Edit Description… is off, as Edit Pull Request and the description's own
// Edit button are; the user's own keeps it.
TEST_F(PullRequestsView, theRowMenuEditsOnlyTheUsersOwnDescription)
{
    QJsonObject byBob = GitLabDialect::mergeRequestJSON(903, 3, QStringLiteral("Bob's change"),
                                                        {{QStringLiteral("id"), 9},
                                                         {QStringLiteral("username"), QStringLiteral("bob")},
                                                         {QStringLiteral("name"), QStringLiteral("Bob")},
                                                         {QStringLiteral("state"), QStringLiteral("active")}},
                                                        QStringLiteral("topic-3"), QStringLiteral("main"),
                                                        QStringLiteral("a").repeated(40));
    byBob.insert(QStringLiteral("created_at"), QStringLiteral("2026-01-03T10:00:00Z"));
    dialect.addMergeRequest(QStringLiteral("ada/tool"), byBob);
    showWindow(QSize(1100, 700));
    window->showPullRequestsForRepositoryWithUUID(record->uuid());
    ASSERT_TRUE(waitForRows({QStringLiteral("Bob's change | #3 by bob | Open"),
                             QStringLiteral("Second change | #2 by ada | Open"),
                             QStringLiteral("First change | #1 by ada | Open")}));
    EXPECT_EQ(rowMenuItems(0), "Merge…, Close…, Edit Description… (off), Add Comment…, Reload, Reload All");
    EXPECT_EQ(rowMenuItems(1), "Merge…, Close…, Edit Description…, Add Comment…, Reload, Reload All");
}

// A token the server refused and then accepts again, the account untouched here: the user's Refresh
// asks again and the list loads what the server has now, where it sent nothing until the account
// was edited.
TEST_F(PullRequestsView, aRefreshAsksAgainWithATokenTheServerRefusedBefore)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    dialect.setPrivateToken("glpat-another");
    section()->performAction(QStringLiteral("reload:"), nullptr);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            return list().warningView()->message() == QStringLiteral("An Authentication Error Occurred.");
        },
        30000));
    // What the refusal set off has ended (the profile is asked once more after the server's API
    // version is probed): nothing asks again unless the user does.
    for (int round = 0; round < 5; ++round) {
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
    }

    dialect.setPrivateToken(Token);
    addMergeRequest(3, QStringLiteral("Third change"), QStringLiteral("2026-01-03T10:00:00Z"));
    section()->performAction(QStringLiteral("reload:"), nullptr);
    EXPECT_TRUE(waitForRows({QStringLiteral("Third change | #3 by ada | Open"),
                             QStringLiteral("Second change | #2 by ada | Open"),
                             QStringLiteral("First change | #1 by ada | Open")}))
        << rowTexts(*list().listModel()).join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(list().warningView()->message(), QString());
    EXPECT_TRUE(ada->isValid());
}

// While the server does not answer, the account is marked offline and the writes are off as with a
// refused token, in the row's menu, the detail's bar and the conversation, Reload staying on; the
// warning's Refresh, answered again, brings them back.
TEST_F(PullRequestsView, writesAreNotOfferedWhileTheAccountIsOffline)
{
    ASSERT_TRUE(showSecondPullRequestsConversation());
    // Merge… as the detail's: off, the base branch not being fetched here.
    const std::string offered = "Merge… (off), Close…, Edit Description…, Add Comment…, Reload, Reload All";
    ASSERT_EQ(rowMenuItems(), offered);
    ASSERT_EQ(conversationRowButtons(), "editComment: deleteComment: addComment:");

    outOfReach = true;
    section()->performAction(QStringLiteral("reload:"), nullptr);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return ada->isOffline(); }, 30000));
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] { return !actionBarButton(QStringLiteral("Add Comment…"))->isEnabled(); }, 10000));
    EXPECT_FALSE(actionBarButton(QStringLiteral("Close…"))->isEnabled());
    EXPECT_FALSE(actionBarButton(QStringLiteral("Merge…"))->isEnabled());
    EXPECT_EQ(rowMenuItems(), "Merge… (off), Close… (off), Edit Description… (off), Add Comment… (off), "
                              "Reload, Reload All");
    EXPECT_FALSE(conversationOffersAddComment());
    EXPECT_EQ(conversationRowButtons(), "");

    outOfReach = false;
    VLWarningView* warning = list().warningView();
    ASSERT_EQ(warning->message(), QStringLiteral("This account is offline."));
    QToolButton* refresh = warning->actionBar()->findChild<QToolButton*>();
    ASSERT_TRUE(refresh && refresh->text() == QStringLiteral("Refresh"));
    QTest::mouseClick(refresh, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !ada->isOffline(); }, 30000));
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] { return actionBarButton(QStringLiteral("Add Comment…"))->isEnabled(); }, 10000));
    EXPECT_EQ(rowMenuItems(), offered);
    EXPECT_TRUE(conversationOffersAddComment());
}

// The row's Merge… agrees with the detail's for the pull request shown, whose status the detail has
// checked: both off here, where no base branch is fetched. A row not shown offers it, and the service
// says why it cannot merge.
TEST_F(PullRequestsView, theRowMenuOffersMergeAsTheDetailShowingItDoes)
{
    ASSERT_TRUE(showSecondPullRequestsConversation());
    const auto checked = [&] {
        auto* status = section()->detailViewController().pullRequestStatusController();
        return status && status->state() && !status->isLoading() &&
               status->servicePullRequest() == section()->pullRequest();
    };
    const std::string others = "Close…, Edit Description…, Add Comment…, Reload, Reload All";
    ASSERT_TRUE(pumpMainQueueUntil(checked, 30000));
    EXPECT_FALSE(actionBarButton(QStringLiteral("Merge…"))->isEnabled());
    EXPECT_EQ(rowMenuItems(0), "Merge… (off), " + others);
    EXPECT_EQ(rowMenuItems(1), "Merge…, " + others);

    clickRow(1);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return section()->pullRequest() && section()->pullRequest()->number() == 1 && checked(); },
        30000));
    EXPECT_FALSE(actionBarButton(QStringLiteral("Merge…"))->isEnabled());
    EXPECT_EQ(rowMenuItems(1), "Merge… (off), " + others);
    EXPECT_EQ(rowMenuItems(0), "Merge…, " + others);
}

// A new pull request's form starts with the repository's merge-request template as its
// description, as the service's own page does.
TEST_F(PullRequestsView, aNewPullRequestStartsWithTheRepositorysTemplate)
{
    const QString text = QStringLiteral("## What\n\n## Why\n\n- [ ] Tests\n");
    ASSERT_TRUE(QDir().mkpath(folders.path(QStringLiteral("repo/.gitlab/merge_request_templates"))));
    QFile file(folders.path(QStringLiteral("repo/.gitlab/merge_request_templates/Default.md")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    QPushButton* create = list().headerViewController().createPullRequestButton();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return create->isEnabled(); }));
    QTest::mouseClick(create, Qt::LeftButton);
    auto* form = shownDialogue<VLServicesPullRequestViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->bodyField()->toPlainText(), text);
    form->view()->window()->close();
}

TEST_F(PullRequestsView, aListLongerThanTheWindowShowsEveryRowWholeWithoutScrollingSideways)
{
    for (int iid = 3; iid <= 30; ++iid)
        addMergeRequest(iid, QStringLiteral("Change %1").arg(iid), QStringLiteral("2026-02-01T10:00:00Z"));
    showWindow(QSize(1100, 700));
    window->showPullRequestsForRepositoryWithUUID(record->uuid());
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return section() && list().listModel() && list().listModel()->rowCount() == 30; }, 30000));
    QListView* table = list().tableView();
    const auto rowsAreAsWideAsTheList = [&] {
        const QRect first = table->visualRect(list().listModel()->index(0));
        return first.left() == 0 && first.right() == table->viewport()->width() - 1 &&
               !table->horizontalScrollBar()->isVisible();
    };
    const auto widths = [&] {
        return "row " + std::to_string(table->visualRect(list().listModel()->index(0)).width()) + " in a list " +
               std::to_string(table->viewport()->width()) + " wide";
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return table->verticalScrollBar()->isVisible(); }));
    EXPECT_TRUE(pumpMainQueueUntil(rowsAreAsWideAsTheList, 10000)) << widths();
    for (const int listWidth : {480, 260}) {
        const int before = table->viewport()->width();
        section()->splitView()->setSizes({listWidth, 1100 - listWidth});
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] { return table->viewport()->width() != before && rowsAreAsWideAsTheList(); }, 10000))
            << listWidth << ": " << widths();
    }
}

// However often a reload is asked for while one runs, one more follows it, counted on the server.
TEST_F(PullRequestsView, reloadsOfTheShownPullRequestAreCoalesced)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    VLPullRequestsDetailViewController& detail = section()->detailViewController();
    detail.setReloadIntervals(20, 60 * 60 * 1000);
    clickRow(1);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return singleLoads(1) == 1 && !detail.isUpdatingPullRequest(); }, 30000))
        << "the delayed reload";
    for (int i = 0; i < 5; ++i)
        detail.performUpdatePullRequest();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return singleLoads(1) >= 3 && !detail.isUpdatingPullRequest(); }, 30000))
        << singleLoads(1);
    drainMainQueue();
    EXPECT_EQ(singleLoads(1), 3) << "the first, one running and one queued";
}

// Each remote's availability is told above its list, the status-1 warning only after its delay.
TEST_F(PullRequestsView, warnsWhyARemoteListsNoPullRequests)
{
    showWindow(QSize(1100, 700));
    window->showPullRequestsForRepositoryWithUUID(record->uuid());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return section() && list().selectedRemote(); }));
    auto& header = list().headerViewController();
    QMenu* menu = header.remoteMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("origin"));
    EXPECT_TRUE(menu->actions().at(0)->isChecked());
    EXPECT_FALSE(menu->actions().at(1)->isChecked());

    menu->actions().at(1)->trigger();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !list().warningView()->message().isEmpty(); }));
    EXPECT_EQ(header.remoteSelectorButton()->text(), QStringLiteral("upstream"));
    EXPECT_EQ(list().warningView()->message(), QStringLiteral("Remote has no associated service account."));
    ASSERT_EQ(list().warningView()->actions().size(), 1);
    EXPECT_EQ(list().warningView()->actions().first()->title(), QStringLiteral("Edit Remote Connection"));
    // In the list at its first width, the message reads in a line or two with its button below it;
    // beside the button it wrapped over four.
    VLWarningView* warning = list().warningView();
    QLabel* label = nullptr;
    for (QLabel* candidate : warning->findChildren<QLabel*>())
        if (candidate->text() == warning->message())
            label = candidate;
    ASSERT_NE(label, nullptr);
    QToolButton* button = warning->actionBar()->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    const auto readsInALineOrTwo = [&] {
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000),
                                                               Qt::TextWordWrap, warning->message());
        const QRect buttonRect(button->mapTo(warning, QPoint(0, 0)), button->size());
        const QRect labelRect(label->mapTo(warning, QPoint(0, 0)), label->size());
        return needed.height() < 3 * label->fontMetrics().height() &&
               needed.height() <= label->height() && buttonRect.top() >= labelRect.bottom() &&
               warning->rect().contains(buttonRect);
    };
    EXPECT_TRUE(pumpMainQueueUntil(readsInALineOrTwo, 10000))
        << "label " << label->width() << " x " << label->height() << " in a bar " << warning->width() << " x "
        << warning->height();
    EXPECT_FALSE(header.isCreatePullRequestButtonEnabled());
    EXPECT_EQ(rowTexts(*list().listModel()), QStringList()) << "no service repository: no rows";

    header.remoteMenu()->actions().at(0)->trigger();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list().warningView()->message().isEmpty(); }));
}

// The list dragged as narrow as it goes still shows the remote pop-up and Create Pull Request
// whole, side by side: the list's floor was its rows', which squeezed the button's title off.
TEST_F(PullRequestsView, aNarrowListShowsItsRemoteAndCreateButtonWhole)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    section()->splitView()->setSizes({50, 1050});
    QToolButton* remote = list().headerViewController().remoteSelectorButton();
    QPushButton* create = list().headerViewController().createPullRequestButton();
    QWidget* header = list().headerViewController().view();
    const auto whole = [&] {
        const QRect remoteRect(remote->mapTo(header, QPoint(0, 0)), remote->size());
        const QRect createRect(create->mapTo(header, QPoint(0, 0)), create->size());
        return remote->width() >= remote->sizeHint().width() &&
               create->width() >= create->sizeHint().width() && !remoteRect.intersects(createRect) &&
               header->rect().contains(createRect);
    };
    EXPECT_TRUE(pumpMainQueueUntil(whole, 10000))
        << "remote " << remote->width() << " of " << remote->sizeHint().width() << ", button "
        << create->width() << " of " << create->sizeHint().width() << " in a header " << header->width();
}

// A token the server refuses marks the account: the list says so above its rows, every word of
// the message readable in a narrow list, its button clear of it.
TEST_F(PullRequestsView, aRefusedTokenIsToldAboveTheListInWordsThatShowWhole)
{
    ErrorPtr error;
    auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*ada);
    credentials.accessToken = QStringLiteral("glpat-revoked");
    ASSERT_TRUE(VLServiceAccountCredentialsManager(*ada->service()).store().createOrUpdateAccessToken(
        credentials, &error));
    showWindow(QSize(1100, 700));
    window->showPullRequestsForRepositoryWithUUID(record->uuid());
    const QString message = QStringLiteral("An Authentication Error Occurred.");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return section() && list().warningView()->message() == message; }, 30000));
    // As narrow as the list beside a pull request.
    section()->splitView()->setSizes({260, 840});
    VLWarningView* warning = list().warningView();
    ASSERT_EQ(warning->actions().size(), 1);
    EXPECT_EQ(warning->actions().first()->title(), QStringLiteral("Edit Account Credentials"));
    QLabel* label = nullptr;
    for (QLabel* candidate : warning->findChildren<QLabel*>())
        if (candidate->text() == message)
            label = candidate;
    ASSERT_NE(label, nullptr);
    QToolButton* button = warning->actionBar()->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    // Once the bar is laid out: the whole message in its label, the label and the button apart and
    // inside the bar.
    const auto readable = [&] {
        const QRect needed =
            label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, message);
        const QRect buttonRect(button->mapTo(warning, QPoint(0, 0)), button->size());
        const QRect labelRect(label->mapTo(warning, QPoint(0, 0)), label->size());
        return needed.width() <= label->width() && needed.height() <= label->height() &&
               !labelRect.intersects(buttonRect) && warning->rect().contains(buttonRect) &&
               warning->rect().contains(labelRect);
    };
    EXPECT_TRUE(pumpMainQueueUntil(readable, 10000))
        << "label " << label->width() << " x " << label->height() << ", button at "
        << button->mapTo(warning, QPoint(0, 0)).x() << "," << button->mapTo(warning, QPoint(0, 0)).y()
        << " in a bar " << warning->width() << " x " << warning->height();
}

// From the list: Create Pull Request makes a row, Add Comment… shows in the conversation, Merge…
// with the service's merge types takes the row away; the merge dialogue is drawn, not blank.
// The Account pop-up reads as the form's other pop-ups: drawn as a pop-up with the same choice
// would be, its name from the left; it drew a push button's centred text.
TEST_F(PullRequestsView, theCreateFormsAccountPopUpReadsAsItsOtherPopUps)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    QPushButton* create = list().headerViewController().createPullRequestButton();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return create->isEnabled(); }));
    QTest::mouseClick(create, Qt::LeftButton);
    auto* form = shownDialogue<VLServicesPullRequestViewController>();
    ASSERT_TRUE(form);
    QPushButton* accounts = form->accountPopUpButton();
    ASSERT_EQ(accounts->text(), QStringLiteral("ada"));
    const QComboBox* repositories = form->serviceRepositoryPopUpButton();
    EXPECT_EQ(accounts->geometry().left(), repositories->geometry().left());
    EXPECT_EQ(accounts->width(), repositories->width());

    QComboBox alike(accounts->parentWidget());
    alike.addItem(accounts->icon(), accounts->text());
    EXPECT_EQ(accounts->sizeHint(), alike.sizeHint());
    alike.setGeometry(accounts->geometry());
    alike.show();
    drainMainQueue();
    EXPECT_EQ(accounts->grab().toImage(), alike.grab().toImage());
}

TEST_F(PullRequestsView, theRowMenuOpensCommentsAndMergesThroughTheDialogues)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());

    std::shared_ptr<VLService> service;
    for (const auto& remote : record->allRemotes())
        if (const auto linked = remote->serviceRepository())
            service = linked->service();
    ASSERT_TRUE(service);
    auto bob = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("bob"));
    bob->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
    ASSERT_TRUE(mainContext().save(nullptr));

    QPushButton* create = list().headerViewController().createPullRequestButton();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return create->isEnabled(); }));
    QTest::mouseClick(create, Qt::LeftButton);
    auto* form = shownDialogue<VLServicesPullRequestViewController>();
    ASSERT_TRUE(form);
    // The pop-up offers the service's accounts by name, each with the service's logo; the one that
    // owns the repository is chosen.
    QPushButton* accounts = form->accountPopUpButton();
    EXPECT_EQ(accounts->text(), QStringLiteral("ada"));
    const QImage logo = VLServicesImageViewHelpers::serviceLogoImageForService(*service).pixmap(16, 16).toImage();
    QStringList offered;
    for (const QAction* item : accounts->menu()->actions()) {
        offered << item->text();
        EXPECT_EQ(item->icon().pixmap(16, 16).toImage(), logo) << item->text().toStdString();
    }
    EXPECT_EQ(offered, (QStringList{"ada", "bob"}));
    accounts->menu()->actions().at(1)->trigger();
    EXPECT_EQ(accounts->text(), QStringLiteral("bob"));
    EXPECT_EQ(form->serviceAccount(), bob);
    accounts->menu()->actions().at(0)->trigger();
    EXPECT_EQ(form->serviceAccount()->username(), QStringLiteral("ada"));
    EXPECT_FALSE(form->submitButton()->isEnabled()) << "no title yet";
    QTest::keyClicks(form->titleField(), QStringLiteral("Login page"));
    form->headBranchField()->setCurrentText(QStringLiteral("login"));
    form->baseBranchField()->setCurrentText(QStringLiteral("main"));
    ASSERT_TRUE(form->submitButton()->isEnabled());
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            return list().listModel()->rowCount() == 3 &&
                   rowTexts(*list().listModel()).contains(QStringLiteral("Login page | #3 by ada | Open"));
        },
        30000))
        << rowTexts(*list().listModel()).join(QLatin1Char('\n')).toStdString();

    ASSERT_TRUE(chooseFromRowMenu(rowOf(QStringLiteral("Login page")), QStringLiteral("Add Comment…")));
    auto* comment = shownDialogue<VLServicesPullRequestCommentViewController>();
    ASSERT_TRUE(comment);
    QTest::keyClicks(comment->bodyField(), QStringLiteral("Ready for review."));
    QTest::mouseClick(comment->submitButton(), Qt::LeftButton);
    clickRow(rowOf(QStringLiteral("Login page")));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return section()->pullRequest() != nullptr; }));
    auto* conversation = section()->detailViewController().conversationViewController().model();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            return outlineTexts(*conversation).join(QLatin1Char('\n')).contains(QStringLiteral("Ready for review."));
        },
        30000))
        << outlineTexts(*conversation).join(QLatin1Char('\n')).toStdString();

    ASSERT_TRUE(chooseFromRowMenu(rowOf(QStringLiteral("Second change")), QStringLiteral("Merge…")));
    auto* merge = shownDialogue<VLServicePullRequestMergeViewController>();
    ASSERT_TRUE(merge);
    EXPECT_EQ(merge->mergeTypeField()->currentText(), QStringLiteral("No merge options"));
    EXPECT_FALSE(merge->mergeTypeField()->isEnabled());
    EXPECT_EQ(merge->removeBranchField()->text(), QStringLiteral("Delete branch after merge"));
    const QImage drawn = merge->view()->window()->grab().toImage();
    EXPECT_GT(drawn.width(), 0);
    bool varied = false;
    for (int y = 0; y < drawn.height() && !varied; y += 4)
        for (int x = 0; x < drawn.width() && !varied; x += 4)
            varied = drawn.pixel(x, y) != drawn.pixel(0, 0);
    EXPECT_TRUE(varied) << "the merge dialogue is drawn";
    QTest::mouseClick(merge->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rowOf(QStringLiteral("Second change")) < 0; }, 30000))
        << rowTexts(*list().listModel()).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(list().listModel()->rowCount(), 2);
    EXPECT_TRUE(dialect.mergeRequests(QStringLiteral("ada/tool")).size() == 2) << "merged on the server";
}

// A right click on another pull request leaves the selection and the shown pull request alone and
// opens that pull request's menu, ringing its row.
TEST_F(PullRequestsView, aRightClickOnAnotherPullRequestOpensItsMenuAndLeavesTheSelectionAlone)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    clickRow(rowOf(QStringLiteral("First change")));
    const auto shownPullRequest = [this] {
        return section()->pullRequest() ? QString::number(section()->pullRequest()->number()) : QString();
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownPullRequest() == QStringLiteral("1"); }));
    QListView* table = list().tableView();
    expectARightClickToLeaveTheSelectionAndOpenTheRowsMenu(
        {table, table->visualRect(list().listModel()->index(rowOf(QStringLiteral("Second change")))),
         QStringLiteral("Edit Pull Request #2\u2026"), shownPullRequest});
}

// While the service's list is being read the list says so; "No Pull Requests" is what it says
// once the service has answered and nothing is left to show.
TEST_F(PullRequestsView, theListSaysItIsLoadingUntilTheServiceAnswers)
{
    holdsListAnswers = true;
    auto release = qScopeGuard([this] {
        holdsListAnswers = false;
        releasedListAnswers.release(100);
    });
    showWindow(QSize(1100, 700));
    window->showPullRequestsForRepositoryWithUUID(record->uuid());
    EXPECT_TRUE(waitForRows({QStringLiteral("Loading Pull Requests… |  | ")}))
        << rowTexts(*list().listModel()).join(", ").toStdString();
    release.dismiss();
    holdsListAnswers = false;
    releasedListAnswers.release(100);
    ASSERT_TRUE(waitForRows({QStringLiteral("Second change | #2 by ada | Open"),
                             QStringLiteral("First change | #1 by ada | Open")}));
    VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    list().itemController().setTextSearchPattern(QStringLiteral("nothing like it"));
    list().itemController().reloadFiltering();
    EXPECT_TRUE(waitForRows({QStringLiteral("No Pull Requests |  | ")}));
}

// The create form names a repository and a head branch too long for the sheet's width whole,
// wrapped inside the name rather than cut off at the sheet's edge.
TEST_F(PullRequestsView, theCreateFormShowsALongRepositoryOrBranchNameWhole)
{
    const QString name = QStringLiteral("aprojectwithanamelongerthananyline").repeated(4);
    auto project = VLServiceRepository::serviceRepositoryWithName(name, ada);
    addRemote(record, QStringLiteral("long"), QStringLiteral("https://gitlab.example.test/ada/long.git"), project);
    ASSERT_TRUE(mainContext().save(nullptr));
    showWindow(QSize(1100, 700));
    VLServicePullRequestController::sharedController().createPullRequest(project, record, {}, window->window());
    auto* form = shownDialogue<VLServicesPullRequestViewController>();
    ASSERT_TRUE(form);
    expectToShowWhole(form->view()->findChild<QLabel*>(QStringLiteral("messageText")),
                      QStringLiteral("ada/") + name);

    // The same for a head branch the form says is not on the remote yet.
    const QString branch = QStringLiteral("feature/") + QStringLiteral("abranchnamelongerthananyline").repeated(4);
    form->headBranchField()->setCurrentText(branch);
    expectToShowWhole(form->view()->findChild<QLabel*>(QStringLiteral("errorMessage")), branch);
    QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
}

// An ampersand in a remote's name or in a comment shows as itself in the header's remote menu and
// button and in the row menu's comment items, never as the mark of a shortcut.
TEST_F(PullRequestsView, anAmpersandInARemoteOrACommentReadsAsTextInTheMenus)
{
    dialect.setNotes(QStringLiteral("ada/tool"), 2,
                     {GitLabDialect::noteJSON(702, QStringLiteral("Tom & Jerry\tagree."), dialect.userJSON())});
    folders.git({QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("r&d"),
                 QStringLiteral("https://unknown.example.test/rd.git")},
                QStringLiteral("repo"));
    addRemote(record, QStringLiteral("r&d"), QStringLiteral("https://unknown.example.test/rd.git"), nullptr);
    ASSERT_TRUE(mainContext().save(nullptr));
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    clickRow(rowOf(QStringLiteral("Second change")));
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return section()->pullRequest() && !section()->pullRequest()->allComments().isEmpty(); }, 30000));

    QStringList commentItems;
    const OpenMenuStep readMenu([&](QMenu& popup) {
        for (QAction* item : popup.actions())
            if (item->menu())
                commentItems << item->iconText();
        QTest::keyClick(&popup, Qt::Key_Escape);
    });
    QListView* table = list().tableView();
    Q_EMIT table->customContextMenuRequested(
        table->visualRect(list().listModel()->index(rowOf(QStringLiteral("Second change")))).center());
    EXPECT_EQ(commentItems, QStringList{"ada: Tom & Jerry agree."}) << commentItems.join(", ").toStdString();

    VLPullRequestsListHeaderViewController& header = list().headerViewController();
    QAction* rd = nullptr;
    for (QAction* item : header.remoteMenu()->actions())
        if (item->iconText() == QStringLiteral("r&d"))
            rd = item;
    ASSERT_TRUE(rd);
    rd->trigger();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return header.remote() && header.remote()->name() == "r&d"; }));
    QToolButton* button = header.remoteSelectorButton();
    PaintedTextRecorder painted(button->size());
    button->render(&painted);
    EXPECT_EQ(painted.texts(), QStringList{"r&d"}) << painted.texts().join(", ").toStdString();
}

// A conversation of 300 comments, all of one moment, leaves the row's menu on the screen: it offers
// the latest ten, in the order the service numbered them.
TEST_F(PullRequestsView, theRowMenuOfALongConversationOffersItsLatestComments)
{
    QList<QJsonObject> notes;
    for (int n = 1; n <= 300; ++n)
        notes.append(
            GitLabDialect::noteJSON(5000 + n, QStringLiteral("Comment %1").arg(n), dialect.userJSON()));
    dialect.setNotes(QStringLiteral("ada/tool"), 2, notes);
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    clickRow(rowOf(QStringLiteral("Second change")));
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return section()->pullRequest() && section()->pullRequest()->allComments().size() == 300; },
        30000));
    QStringList commentItems;
    bool fitsTheScreen = false;
    const OpenMenuStep readMenu([&](QMenu& popup) {
        for (QAction* item : popup.actions())
            if (item->menu())
                commentItems << item->iconText();
        fitsTheScreen = popup.screen()->availableGeometry().contains(popup.geometry());
        QTest::keyClick(&popup, Qt::Key_Escape);
    });
    QListView* table = list().tableView();
    Q_EMIT table->customContextMenuRequested(
        table->visualRect(list().listModel()->index(rowOf(QStringLiteral("Second change")))).topLeft());
    QStringList latest;
    for (int n = 291; n <= 300; ++n)
        latest << QStringLiteral("ada: Comment %1").arg(n);
    EXPECT_EQ(commentItems, latest) << commentItems.join(", ").toStdString();
    EXPECT_TRUE(fitsTheScreen);
}

// Close… from a row's menu opens the sheet as wide as the other sheets, saying what closing means
// in lines that each show whole, whatever the font; Cancel leaves the pull request open.
TEST_F(PullRequestsView, theCloseSheetOpensAsWideAsTheOtherSheetsWithItsMessageWhole)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    ASSERT_TRUE(chooseFromRowMenu(rowOf(QStringLiteral("Second change")), QStringLiteral("Close…")));
    auto* close = shownDialogue<VLServicePullRequestCloseViewController>();
    ASSERT_TRUE(close);
    // Held weakly: the sheet is let go of once it ends.
    const QPointer<QWidget> sheet = close->view()->window();
    EXPECT_GE(sheet->width(), VLDialogueViewController::MinimumWidth);
    auto* message = close->view()->findChild<QLabel*>(QStringLiteral("messageText"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text().toStdString(),
              "This will close pull request #2. You can reopen the pull request on GitLab CE/EE.");
    for (const QLabel* label : close->view()->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        }
    }
    QTest::mouseClick(close->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
    EXPECT_EQ(rowTexts(*list().listModel()).value(0), QStringLiteral("Second change | #2 by ada | Open"));
}

// A remote branch's menu opens a new pull request with that branch as its head, into its remote's
// service repository.
TEST_F(PullRequestsView, aRemoteBranchsMenuOpensANewPullRequestFromIt)
{
    showWindow(QSize(1100, 700));
    const auto origin = record->remoteForName(QStringLiteral("origin"));
    auto branch = mainContext().insert<VLGitRemoteBranch>();
    branch->setFullRefName(QStringLiteral("refs/remotes/origin/login"));
    branch->updateLocalRefNamesForRemoteName(QStringLiteral("origin"));
    origin->addToMany(QStringLiteral("branches"), branch);
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));

    // The menu the sidebar shows for the remote branch, its items judged by the window's chain.
    VLRemoteBranchMenuGenerator menu(window->window());
    menu.setRemoteBranch(branch);
    menu.update();
    menu.validateMenuItems();
    QAction* item = menuItem(*menu.menu(), QStringLiteral("Create New Pull Request from “origin/login”…"));
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    auto* form = shownDialogue<VLServicesPullRequestViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->accountPopUpButton()->text(), QStringLiteral("ada"));
    EXPECT_EQ(form->headBranchField()->currentText(), QStringLiteral("login"));
    form->view()->window()->close();
}

// A local branch's row in the sidebar offers a new pull request from the remote branch it tracks on
// the linked remote, with that branch as its head; from the base's own branch the form says at once
// why it cannot be sent, and the list's button, with the base checked out, starts on another branch.
TEST_F(PullRequestsView, aLocalBranchsSidebarMenuOpensANewPullRequestFromItsTrackedBranch)
{
    VLAbstractRepositorySidebarViewController::setFactory(
        [] { return std::make_unique<VLRepositorySidebarViewController>(); });
    const auto withoutSidebar =
        qScopeGuard([] { VLAbstractRepositorySidebarViewController::setFactory({}); });
    // In git as in the records, should the window read the branches again.
    for (const QStringList& arguments :
         {QStringList{"update-ref", "refs/remotes/origin/login", "HEAD"}, QStringList{"branch", "login"},
          QStringList{"config", "branch.login.remote", "origin"},
          QStringList{"config", "branch.login.merge", "refs/heads/login"},
          QStringList{"update-ref", "refs/remotes/origin/main", "HEAD"}, QStringList{"branch", "-f", "main"},
          QStringList{"switch", "-q", "main"}, QStringList{"config", "branch.main.remote", "origin"},
          QStringList{"config", "branch.main.merge", "refs/heads/main"},
          QStringList{"symbolic-ref", "refs/remotes/origin/HEAD", "refs/remotes/origin/main"}})
        folders.git(arguments, QStringLiteral("repo"));
    const auto origin = record->remoteForName(QStringLiteral("origin"));
    auto remoteMain = mainContext().insert<VLGitRemoteBranch>();
    remoteMain->setFullRefName(QStringLiteral("refs/remotes/origin/main"));
    remoteMain->updateLocalRefNamesForRemoteName(QStringLiteral("origin"));
    remoteMain->setHead(true);
    origin->addToMany(QStringLiteral("branches"), remoteMain);
    auto remoteBranch = mainContext().insert<VLGitRemoteBranch>();
    remoteBranch->setFullRefName(QStringLiteral("refs/remotes/origin/login"));
    remoteBranch->updateLocalRefNamesForRemoteName(QStringLiteral("origin"));
    origin->addToMany(QStringLiteral("branches"), remoteBranch);
    auto login = mainContext().insert<VLGitBranch>();
    login->setFullRefName(QStringLiteral("refs/heads/login"));
    record->addToMany(QStringLiteral("branches"), login);
    login->addTrackedRefsObject(remoteBranch);
    auto main = mainContext().insert<VLGitBranch>();
    main->setFullRefName(QStringLiteral("refs/heads/main"));
    record->addToMany(QStringLiteral("branches"), main);
    main->addTrackedRefsObject(remoteMain);
    main->setHead(true);
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    showWindow(QSize(1100, 700));

    auto& sidebar = dynamic_cast<VLRepositorySidebarViewController&>(
        *window->mainContentViewController().repositoryViewController()->sidebarViewController());
    auto& outline = static_cast<QTreeView&>(*sidebar.outlineView());
    // The form the row's menu opens, once shown.
    const auto openFromRow = [&](const QString& name) -> VLServicesPullRequestViewController* {
        QModelIndex row;
        if (!pumpMainQueueUntil([&] {
                const auto* item = sidebar.sidebarItemsController()
                                       ? sidebar.sidebarItemsController()->branchItemForRefName(name)
                                       : nullptr;
                row = item ? sidebar.indexForIdentifier(item->identifier()) : QModelIndex();
                return row.isValid();
            }))
            return nullptr;
        outline.scrollTo(row);
        const QPoint position = outline.visualRect(row).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, position, outline.viewport()->mapToGlobal(position));
        QApplication::sendEvent(outline.viewport(), &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return nullptr;
        QAction* item = menuItem(*menu, QStringLiteral("Create New Pull Request from “%1”…").arg(name));
        menu->close();
        if (!item || !item->isEnabled())
            return nullptr;
        item->trigger();
        return shownDialogue<VLServicesPullRequestViewController>();
    };
    auto* form = openFromRow(QStringLiteral("login"));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->accountPopUpButton()->text(), QStringLiteral("ada"));
    EXPECT_EQ(form->headBranchField()->currentText(), QStringLiteral("login"));
    // The base starts as the branch the remote's HEAD names; the same branch on both sides is refused
    // with a reason.
    EXPECT_EQ(form->baseBranchField()->currentText(), QStringLiteral("main"));
    QTest::keyClicks(form->titleField(), QStringLiteral("Login page"));
    EXPECT_TRUE(form->submitButton()->isEnabled());
    EXPECT_TRUE(form->errorMessage().isEmpty());
    form->headBranchField()->setCurrentText(QStringLiteral("main"));
    EXPECT_FALSE(form->submitButton()->isEnabled());
    EXPECT_EQ(form->errorMessage(), QStringLiteral("Branch and base branch cannot be identical"));
    form->headBranchField()->setCurrentText(QStringLiteral("login"));
    EXPECT_TRUE(form->submitButton()->isEnabled());
    EXPECT_TRUE(form->errorMessage().isEmpty());
    form->view()->window()->close();

    // From the branch the base also is: the form says why it cannot be sent as soon as it shows.
    form = openFromRow(QStringLiteral("main"));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->headBranchField()->currentText(), QStringLiteral("main"));
    EXPECT_EQ(form->baseBranchField()->currentText(), QStringLiteral("main"));
    QTest::keyClicks(form->titleField(), QStringLiteral("Main"));
    EXPECT_FALSE(form->submitButton()->isEnabled());
    const auto* reason = form->view()->findChild<QLabel*>(QStringLiteral("errorMessage"));
    ASSERT_TRUE(reason);
    EXPECT_EQ(reason->text(), QStringLiteral("Branch and base branch cannot be identical"));
    EXPECT_TRUE(reason->isVisible());
    EXPECT_TRUE(showsInk(*reason->parentWidget())) << "the reason is drawn where its row is open";
    form->view()->window()->close();

    // From the list with main checked out, which is the base: the form starts on the first other
    // branch.
    window->showPullRequestsForRepositoryWithUUID(record->uuid());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return section() != nullptr; }));
    QPushButton* create = list().headerViewController().createPullRequestButton();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return create->isEnabled(); }));
    QTest::mouseClick(create, Qt::LeftButton);
    form = shownDialogue<VLServicesPullRequestViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->headBranchField()->currentText(), QStringLiteral("login"));
    EXPECT_EQ(form->baseBranchField()->currentText(), QStringLiteral("main"));
    EXPECT_TRUE(form->errorMessage().isEmpty());
    form->view()->window()->close();
}

// A head branch the remote does not have yet (never pushed) is told under the form as soon as it is
// chosen, with the remote to push it to, before anything is sent; one the remote has says nothing.
TEST_F(PullRequestsView, theCreateFormSaysWhenItsBranchIsNotOnTheRemoteYet)
{
    const auto origin = record->remoteForName(QStringLiteral("origin"));
    for (const char* name : {"main", "login"}) {
        auto pushed = mainContext().insert<VLGitRemoteBranch>();
        pushed->setFullRefName(QStringLiteral("refs/remotes/origin/") + QLatin1String(name));
        pushed->updateLocalRefNamesForRemoteName(QStringLiteral("origin"));
        origin->addToMany(QStringLiteral("branches"), pushed);
    }
    auto draft = mainContext().insert<VLGitBranch>();
    draft->setFullRefName(QStringLiteral("refs/heads/draft"));
    record->addToMany(QStringLiteral("branches"), draft);
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    QPushButton* create = list().headerViewController().createPullRequestButton();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return create->isEnabled(); }));
    QTest::mouseClick(create, Qt::LeftButton);
    auto* form = shownDialogue<VLServicesPullRequestViewController>();
    ASSERT_TRUE(form);
    QTest::keyClicks(form->titleField(), QStringLiteral("Draft"));
    form->headBranchField()->setCurrentText(QStringLiteral("draft"));
    form->baseBranchField()->setCurrentText(QStringLiteral("main"));
    const auto* reason = form->view()->findChild<QLabel*>(QStringLiteral("errorMessage"));
    ASSERT_TRUE(reason);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return reason->isVisible(); }));
    EXPECT_EQ(reason->text(),
              QStringLiteral("The branch “draft” is not on the remote “origin”: push it first."));
    EXPECT_EQ(createsSent(), 0);
    form->headBranchField()->setCurrentText(QStringLiteral("login"));
    EXPECT_TRUE(form->errorMessage().isEmpty());
    EXPECT_TRUE(form->submitButton()->isEnabled());
    form->view()->window()->close();
    EXPECT_EQ(createsSent(), 0);
}

// The clone lacks the pull request's branches: the warning offers Fetch and Create Diagnose
// Report, which saves a JSON file where the user chose, with the service's record fetched anew,
// its title and description replaced, and no token anywhere in it.
TEST_F(PullRequestsView, createsADiagnoseReportOfAPullRequestWhoseDataIsMissing)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    clickRow(0);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return section()->pullRequest() != nullptr; }));
    VLWarningView* warning = section()->detailViewController().warningView();
    ASSERT_NE(warning, nullptr);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !warning->message().isEmpty(); }, 30000));
    EXPECT_EQ(warning->message(), QStringLiteral("Required data is not available."));
    // The buttons of earlier messages go once their deletion runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList buttons;
    QToolButton* reportButton = nullptr;
    for (QToolButton* button : warning->actionBar()->findChildren<QToolButton*>()) {
        buttons << button->text();
        if (button->text() == QLatin1String("Create Diagnose Report"))
            reportButton = button;
    }
    ASSERT_EQ(buttons.join(QLatin1Char('|')).toStdString(), "Fetch|Create Diagnose Report");

    QTest::mouseClick(reportButton, Qt::LeftButton);
    QFileDialog* panel = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(widget);
                    dialog && dialog->objectName() == QLatin1String("diagnoseReportPanel") && dialog->isVisible())
                    panel = dialog;
            return panel != nullptr;
        },
        30000));
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Save Report"));
    EXPECT_TRUE(panel->selectedFiles().value(0).endsWith(QStringLiteral("-PullRequest-2-report.json")))
        << panel->selectedFiles().value(0).toStdString();
    const QString path = folders.path(QStringLiteral("report.json"));
    panel->setDirectory(folders.path(QString()));
    auto* nameField = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nameField, nullptr);
    nameField->clear();
    QTest::keyClicks(nameField, QStringLiteral("report.json"));
    ASSERT_EQ(QFileInfo(panel->selectedFiles().value(0)).absoluteFilePath().toStdString(),
              QFileInfo(path).absoluteFilePath().toStdString());
    static_cast<QDialog*>(panel)->accept();

    QFile saved(path);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return saved.exists(); }));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_FALSE(text.contains(Token)) << text.constData();
    EXPECT_FALSE(text.contains("Fixes the")) << "the description";
    EXPECT_FALSE(text.contains("Second")) << "the title";
    const QJsonObject report = QJsonDocument::fromJson(text).object();
    EXPECT_EQ(QStringList(report.keys()),
              (QStringList{"apiResponse", "baseBranchCanBeFound", "commitHashExistsLocally", "forkDataRefs",
                           "headBranchCanBeFound", "localBranches", "remoteBranches"}));
    const QJsonObject response = report.value("apiResponse").toObject();
    EXPECT_EQ(response.value("iid").toInt(), 2);
    EXPECT_EQ(response.value("title").toString(), QStringLiteral("REDACTED"));
    EXPECT_EQ(response.value("description").toString(), QStringLiteral("REDACTED"));
    EXPECT_FALSE(report.value("baseBranchCanBeFound").toBool());
    EXPECT_FALSE(report.value("commitHashExistsLocally").toBool());
    EXPECT_TRUE(report.value("forkDataRefs").toObject().isEmpty());

    // Under the conversation: merging waits for the data; checking out fetches the head from the
    // merge request's own ref on the server.
    VLActionBarView* actions = section()->detailViewController().actionBarView();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList commands;
    QToolButton* comment = nullptr;
    for (QToolButton* button : actions->findChildren<QToolButton*>()) {
        commands << button->text() + (button->isEnabled() ? QStringLiteral("+") : QStringLiteral("-"));
        if (button->text() == QStringLiteral("Add Comment…"))
            comment = button;
    }
    EXPECT_EQ(commands.join(QLatin1Char(' ')).toStdString(), "Add Comment…+ Check Out…+ Close…+ Merge…-");
    ASSERT_NE(comment, nullptr);
    QTest::mouseClick(comment, Qt::LeftButton);
    EXPECT_TRUE(shownDialogue<VLServicesPullRequestCommentViewController>());
}

// With the focus in the conversation the window's search field searches it: a text leaves the
// comments that hold it, a comment author suggested from the conversation leaves that author's;
// the focus back in the list searches the list again.
TEST_F(PullRequestsView, theSearchFieldSearchesTheConversationWhileItHasTheFocus)
{
    dialect.setNotes(QStringLiteral("ada/tool"), 2,
                     {GitLabDialect::noteJSON(701, QStringLiteral("Nice **work**.\nOne nit."), dialect.userJSON()),
                      GitLabDialect::noteJSON(702, QStringLiteral("Fixed the nit."), dialect.userJSON())});
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    clickRow(0);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return section()->pullRequest() != nullptr; }));
    auto& conversation = section()->detailViewController().conversationViewController();
    const auto comments = [&] {
        QStringList shown;
        for (const QString& row : outlineTexts(*conversation.model()))
            if (row.startsWith(QStringLiteral("ada: ")))
                shown << row;
        return shown;
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return comments().size() == 3; }, 30000)) << comments().join('\n').toStdString();

    VLSearchController* search = VLSearchControllerManager::sharedManager().searchControllerForWindow(window->window());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->activeSearchScopeConfiguration().get(),
              static_cast<VLSearchScopeConfiguration*>(list().searchScopeConfiguration()));
    QApplication::setActiveWindow(window->window());
    conversation.outlineView()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return search->activeSearchScopeConfiguration().get() == conversation.searchScopeConfiguration();
    }));
    EXPECT_EQ(search->activeSearchScopeConfiguration()->searchScope().name(), QStringLiteral("Pull Request Conversation"));

    search->performSearchWithText(QStringLiteral("fixed"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return comments() == QStringList{QStringLiteral("ada: Fixed the nit.")}; }, 30000))
        << comments().join('\n').toStdString();
    EXPECT_EQ(list().listModel()->rowCount(), 2) << "the list is not searched";

    const VLSearchScopeFilter commentAuthor =
        search->activeSearchScopeConfiguration()->searchScope().filterWithName(QStringLiteral(
            "VLPullRequestsConversationSearchFilterCommentAuthor")).value();
    VLAutocompleteItemController* suggestions =
        conversation.searchScopeConfiguration()->autocompleteItemControllerForFilter(commentAuthor);
    ASSERT_NE(suggestions, nullptr);
    suggestions->setSearchPattern(QStringLiteral("d"));
    suggestions->reload();
    QStringList offered;
    for (const auto& item : suggestions->items())
        offered << item->suggestion();
    EXPECT_EQ(offered, QStringList{QStringLiteral("ada")});
    EXPECT_EQ(conversation.searchScopeConfiguration()->autocompleteItemControllerForFilter(
                  search->activeSearchScopeConfiguration()->defaultFilter()),
              nullptr);

    search->activateSearchScopeFilter(commentAuthor);
    search->performSearchWithText(QStringLiteral("ada"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return comments().size() == 3; }, 30000)) << comments().join('\n').toStdString();
    search->performSearchWithText(QStringLiteral("eve"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return comments().isEmpty(); }, 30000)) << comments().join('\n').toStdString();

    list().tableView()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return search->activeSearchScopeConfiguration().get() ==
               static_cast<VLSearchScopeConfiguration*>(list().searchScopeConfiguration());
    }));
    // The list suggests the authors and head branches of the remote's pull requests.
    const auto suggested = [&](const char* filterName, const QString& pattern) {
        const auto filter = list().searchScopeConfiguration()->searchScope().filterWithName(QString::fromLatin1(filterName));
        VLAutocompleteItemController* controller =
            filter ? list().searchScopeConfiguration()->autocompleteItemControllerForFilter(*filter) : nullptr;
        if (!controller)
            return QStringList{QStringLiteral("(none)")};
        controller->setSearchPattern(pattern);
        controller->reload();
        QStringList texts;
        for (const auto& item : controller->items())
            texts << item->suggestion();
        return texts;
    };
    EXPECT_EQ(suggested("VLPullRequestsSearchFilterAuthor", QStringLiteral("AD")), QStringList{QStringLiteral("ada")});
    EXPECT_EQ(suggested("VLPullRequestsSearchFilterBranch", QStringLiteral("tpc2")), QStringList{QStringLiteral("topic-2")});
    EXPECT_EQ(suggested("VLPullRequestsSearchFilterBranch", QStringLiteral("topic")).size(), 2);
    EXPECT_EQ(suggested("VLPullRequestsSearchFilterText", QStringLiteral("a")), QStringList{QStringLiteral("(none)")});
}

// The section's bar: tabs enabled once a pull request is selected (those the detail side has),
// Create Pull Request while the chosen remote takes pull requests, the remote selector with remotes.
TEST_F(PullRequestsView, theTouchBarEnablesItsItemsByTheSelection)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    VLTouchBarController* controller = section()->contentTouchBarController();
    ASSERT_NE(controller, nullptr);
    const VLTouchBar& bar = controller->touchBar();
    ASSERT_EQ(bar.defaultItemIdentifiers.size(), 3);
    auto* tabs = dynamic_cast<VLSegmentedTouchBarItem*>(controller->itemForIdentifier(bar.defaultItemIdentifiers.at(0)));
    ASSERT_NE(tabs, nullptr);
    VLTouchBarItem* create = controller->itemForIdentifier(bar.defaultItemIdentifiers.at(1));
    VLTouchBarItem* remotes = controller->itemForIdentifier(bar.defaultItemIdentifiers.at(2));
    ASSERT_TRUE(create && remotes);
    remotes->setWindow(window->window());
    // The remote selector's command goes along the responder chain from the focus.
    QApplication::setActiveWindow(window->window());
    list().tableView()->setFocus(Qt::MouseFocusReason);
    const auto states = [&] {
        controller->update();
        QStringList shown;
        for (VLTouchBarItem* item : tabs->subItems())
            shown << item->text() + (item->isEnabled() ? QStringLiteral("+") : QStringLiteral("-"));
        shown << QStringLiteral("create") + (create->isEnabled() ? QStringLiteral("+") : QStringLiteral("-"));
        shown << remotes->text() + (remotes->isEnabled() ? QStringLiteral("+") : QStringLiteral("-"));
        return shown.join(QLatin1Char(' '));
    };
    EXPECT_EQ(tabs->selectedSegment(), 0);
    EXPECT_EQ(states().toStdString(), "Conversation- Commits- Changeset- create+ Show Remote Selector+");
    clickRow(0);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return section()->pullRequest() != nullptr; }));
    EXPECT_EQ(states().toStdString(), "Conversation+ Commits+ Changeset+ create+ Show Remote Selector+");
    // A segment shows its tab on the detail side, and the bar made anew shows it selected.
    QTabBar* detailTabs = section()->detailViewController().contentViewSwitch();
    const auto shownTabs = [&] {
        return dynamic_cast<VLSegmentedTouchBarItem*>(
            controller->itemForIdentifier(controller->touchBar().defaultItemIdentifiers.at(0)));
    };
    for (const int segment : {2, 1, 0}) {
        ASSERT_NE(shownTabs(), nullptr);
        shownTabs()->subItems().at(segment)->perform();
        EXPECT_EQ(detailTabs->currentIndex(), segment);
        EXPECT_EQ(section()->detailViewController().selectedContentViewType(), segment);
        ASSERT_NE(shownTabs(), nullptr);
        EXPECT_EQ(shownTabs()->selectedSegment(), segment);
    }
}

// Tab in a sheet's text goes on to the sheet's next field or button, as in the commit message: it
// typed a tab into the comment, the description or a new pull request's description, and a
// keyboard never reached the sheet's buttons.
TEST_F(PullRequestsView, tabInASheetsTextGoesOnToItsNextField)
{
    ASSERT_TRUE(showSecondPullRequestsConversation());
    const auto fromRowMenu = [&](const char* row) {
        auto menu = conversation().menuForIndex(conversationRow(QString::fromUtf8(row)));
        if (menu)
            menu->actions().at(0)->trigger();
    };
    const auto tabLeaves = [](QPlainTextEdit* field) {
        QApplication::setActiveWindow(field->window());
        field->setFocus();
        field->moveCursor(QTextCursor::End);
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_FALSE(field->hasFocus());
        EXPECT_FALSE(field->toPlainText().contains(QLatin1Char('\t'))) << field->toPlainText().toStdString();
    };

    fromRowMenu("ada: Nice **work**. One nit.");
    auto* comment = shownDialogue<VLServicesPullRequestCommentViewController>();
    ASSERT_TRUE(comment);
    {
        SCOPED_TRACE("comment");
        tabLeaves(comment->bodyField());
    }
    QTest::mouseClick(comment->cancelButton(), Qt::LeftButton);
    drainMainQueue();

    fromRowMenu("ada: Fixes the *login*: <b>not bold</b>");
    auto* description = shownDialogue<VLServicesPullRequestEditDescriptionViewController>();
    ASSERT_TRUE(description);
    {
        SCOPED_TRACE("description");
        tabLeaves(description->bodyTextView());
    }
    QTest::mouseClick(description->cancelButton(), Qt::LeftButton);
    drainMainQueue();

    auto* form = openFilledCreateForm();
    ASSERT_TRUE(form);
    {
        SCOPED_TRACE("new pull request");
        tabLeaves(form->bodyField());
    }
    QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
}

// Ctrl+Return in a sheet's text submits the sheet, as it commits from the commit message, while
// Return alone starts a new line: it did nothing, and only Tab, then Return, reached the button.
TEST_F(PullRequestsView, controlReturnInASheetsTextSubmitsIt)
{
    ASSERT_TRUE(showSecondPullRequestsConversation());
    const auto fromRowMenu = [&](const char* row) {
        auto menu = conversation().menuForIndex(conversationRow(QString::fromUtf8(row)));
        if (menu)
            menu->actions().at(0)->trigger();
    };
    const auto sentBody = [&](const char* target) {
        for (const auto& request : server.requests())
            if (request.method == "PUT" && request.target.contains(target))
                return QString::fromUtf8(request.body);
        return QString();
    };
    const auto submitsWithControlReturn = [&](VLDialogueViewController& sheet, QPlainTextEdit* field) {
        QApplication::setActiveWindow(field->window());
        field->setFocus();
        field->moveCursor(QTextCursor::End);
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClicks(field, QStringLiteral("Thanks."));
        EXPECT_TRUE(field->toPlainText().endsWith(QStringLiteral("\nThanks."))) << field->toPlainText().toStdString();
        EXPECT_TRUE(sheet.view()->isVisible()) << "Return alone does not submit";
        QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
    };

    fromRowMenu("ada: Nice **work**. One nit.");
    auto* comment = shownDialogue<VLServicesPullRequestCommentViewController>();
    ASSERT_TRUE(comment);
    submitsWithControlReturn(*comment, comment->bodyField());
    EXPECT_TRUE(pumpMainQueueUntil([&] { return sentBody("/notes").contains(QStringLiteral("Thanks.")); }, 30000))
        << "the comment";
    drainMainQueue();

    fromRowMenu("ada: Fixes the *login*: <b>not bold</b>");
    auto* description = shownDialogue<VLServicesPullRequestEditDescriptionViewController>();
    ASSERT_TRUE(description);
    submitsWithControlReturn(*description, description->bodyTextView());
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] { return sentBody("/merge_requests/2").contains(QStringLiteral("Thanks.")); }, 30000))
        << "the description";
}

// A comment's menu edits it with its text, the description's edits the pull request; a commit's
// only copies its hash.
TEST_F(PullRequestsView, theConversationsRowMenuActsOnTheRowsRecord)
{
    ASSERT_TRUE(showSecondPullRequestsConversation());
    auto& conversation = this->conversation();
    VLPullRequestsConversationModel* model = conversation.model();
    const auto menuTexts = [](QMenu& menu) {
        QStringList texts;
        for (QAction* action : menu.actions())
            texts << action->text() + (action->isEnabled() ? QStringLiteral("+") : QStringLiteral("-"));
        return texts.join(QLatin1Char(' ')).toStdString();
    };
    const bool replies = section()->pullRequest()->user()->service()->supportsPullRequestCommentReplies();
    auto menu = conversation.menuForIndex(conversationRow(QStringLiteral("ada: Nice **work**. One nit.")));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menuTexts(*menu), std::string("Edit Comment…+ Delete Comment…+ Reply…") + (replies ? "+" : "-"));
    menu->actions().at(0)->trigger();
    auto* editor = shownDialogue<VLServicesPullRequestCommentViewController>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->bodyField()->toPlainText(), QStringLiteral("Nice **work**.\nOne nit."));

    menu = conversation.menuForIndex(conversationRow(QStringLiteral("ada: Fixes the *login*: <b>not bold</b>")));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menuTexts(*menu), "Edit Description…+");
    QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);
    drainMainQueue();
    // The description's own sheet, not the whole pull request's form.
    menu->actions().at(0)->trigger();
    auto* description = shownDialogue<VLServicesPullRequestEditDescriptionViewController>();
    ASSERT_TRUE(description);
    EXPECT_EQ(description->bodyTextView()->toPlainText(), QStringLiteral("Fixes the *login*: <b>not bold</b>"));
    EXPECT_FALSE(conversation.menuForIndex(model->index(0, 0))) << "the header has no menu";
}

// A new pull request from a checked-out branch named otherwise than the branch it tracks on the
// service's remote proposes the tracked branch, which is the one the service has.
TEST_F(PullRequestsView, aNewPullRequestProposesTheBranchTheCheckedOutOneTracks)
{
    for (const QStringList& arguments :
         {QStringList{"update-ref", "refs/remotes/origin/login", "HEAD"},
          QStringList{"update-ref", "refs/remotes/origin/main", "HEAD"}, QStringList{"switch", "-q", "-c", "my-login"},
          QStringList{"config", "branch.my-login.remote", "origin"},
          QStringList{"config", "branch.my-login.merge", "refs/heads/login"},
          QStringList{"symbolic-ref", "refs/remotes/origin/HEAD", "refs/remotes/origin/main"}})
        folders.git(arguments, QStringLiteral("repo"));
    const auto origin = record->remoteForName(QStringLiteral("origin"));
    const auto remoteBranch = [&](const QString& name) {
        auto branch = mainContext().insert<VLGitRemoteBranch>();
        branch->setFullRefName(QStringLiteral("refs/remotes/origin/") + name);
        branch->updateLocalRefNamesForRemoteName(QStringLiteral("origin"));
        origin->addToMany(QStringLiteral("branches"), branch);
        return branch;
    };
    remoteBranch(QStringLiteral("main"))->setHead(true);
    const auto login = remoteBranch(QStringLiteral("login"));
    auto mine = mainContext().insert<VLGitBranch>();
    mine->setFullRefName(QStringLiteral("refs/heads/my-login"));
    record->addToMany(QStringLiteral("branches"), mine);
    mine->addTrackedRefsObject(login);
    mine->setHead(true);
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    QPushButton* create = list().headerViewController().createPullRequestButton();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return create->isEnabled(); }));
    QTest::mouseClick(create, Qt::LeftButton);
    auto* form = shownDialogue<VLServicesPullRequestViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->headBranchField()->currentText().toStdString(), "login");
    EXPECT_EQ(form->baseBranchField()->currentText().toStdString(), "main");
    QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
    drainMainQueue();
}

// Each row shows its author's avatar before the title: the initials of the author's name while
// the service gives no picture.
TEST_F(PullRequestsView, eachRowShowsItsAuthorsAvatarBeforeItsTitle)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    QWidget* viewport = list().tableView()->viewport();
    PaintedTextRecorder painted(viewport->size());
    viewport->render(&painted);
    const QStringList& texts = painted.texts();
    const std::string shown = texts.join(QLatin1Char('|')).toStdString();
    for (const QString& title : {QStringLiteral("Second change"), QStringLiteral("First change")}) {
        const qsizetype at = texts.indexOf(title);
        ASSERT_GT(at, 0) << shown;
        EXPECT_EQ(texts.at(at - 1), QStringLiteral("A")) << shown;
        EXPECT_LT(painted.textSpans().at(at - 1).second, painted.textSpans().at(at).first) << shown;
    }
}

// Each sheet says which service, repository and pull request it writes to, and its button what it
// does; those that write to the pull request show the service's logo.
TEST_F(PullRequestsView, eachSheetNamesTheServiceAndWhatItWrites)
{
    ASSERT_TRUE(showSecondPullRequestsConversation());
    auto& conversation = this->conversation();
    const auto fromRowMenu = [&](const QString& row, const QString& item) {
        return [&, row, item] {
            auto menu = conversation.menuForIndex(conversationRow(row));
            if (QAction* action = menu ? menuItem(*menu, item) : nullptr)
                action->trigger();
        };
    };
    const QString comment = QStringLiteral("ada: Nice **work**. One nit.");
    const QString description = QStringLiteral("ada: Fixes the *login*: <b>not bold</b>");
    struct Case {
        std::function<void()> open;
        QString title;
        QString text;
        QString submit;
        bool showsLogo;
    };
    const QList<Case> cases{
        {[&] { QTest::mouseClick(list().headerViewController().createPullRequestButton(), Qt::LeftButton); },
         "Create GitLab CE/EE Pull Request",
         "Creates a new pull request in GitLab CE/EE repository “ada/tool”.", "Create Pull Request", true},
        {[&] {
             chooseFromRowMenu(rowOf(QStringLiteral("Second change")),
                               QStringLiteral("Edit Pull Request #2…"));
         },
         "Edit GitLab CE/EE Pull Request #2", "Edits pull request #2 in GitLab CE/EE repository “ada/tool”.",
         "Edit Pull Request", true},
        {[&] { QTest::mouseClick(actionBarButton(QStringLiteral("Add Comment…")), Qt::LeftButton); },
         "Add GitLab CE/EE Pull Request Comment",
         "Adds a new comment to Pull Request #2 in your GitLab CE/EE account.", "Add Comment", true},
        {fromRowMenu(comment, QStringLiteral("Edit Comment…")), "Edit Pull Request Comment",
         "Updates the selected comment with the entered text.", "Save Changes", true},
        {fromRowMenu(description, QStringLiteral("Edit Description…")), "Edit Pull Request Description",
         "Updates the pull request description with the entered text.", "Save Changes", true},
        {fromRowMenu(comment, QStringLiteral("Delete Comment…")), "Delete GitLab CE/EE Pull Request Comment",
         "This will delete ada’s comment “Nice **work**. One nit.”. This cannot be undone.", "Delete Comment",
         false},
    };
    const auto service = section()->pullRequest()->repository()->service();
    const QImage logo = VLServicesImageViewHelpers::serviceLogoImageForService(*service).pixmap(32, 32).toImage();
    ASSERT_FALSE(logo.isNull());
    for (const Case& c : cases) {
        c.open();
        auto* sheet = shownDialogue<VLDialogueViewController>();
        ASSERT_TRUE(sheet) << c.title.toStdString();
        EXPECT_EQ(sheet->messageTitle().toStdString(), c.title.toStdString());
        EXPECT_EQ(sheet->messageText().toStdString(), c.text.toStdString());
        EXPECT_EQ(sheet->submitButton()->text().toStdString(), c.submit.toStdString());
        EXPECT_EQ(sheet->icon().pixmap(32, 32).toImage() == logo, c.showsLogo) << c.title.toStdString();
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet->view()->isVisible(); })) << c.title.toStdString();
        drainMainQueue();
    }
}

// The create and edit forms open with the subject field taking the keys, whatever pop-ups stand
// above it.
TEST_F(PullRequestsView, whatIsTypedIntoANewFormGoesToItsTitle)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    QPushButton* create = list().headerViewController().createPullRequestButton();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return create->isEnabled(); }));
    const QList<std::pair<std::function<void()>, QString>> forms{
        {[&] { QTest::mouseClick(create, Qt::LeftButton); }, QStringLiteral("Login page")},
        {[&] { chooseFromRowMenu(rowOf(QStringLiteral("First change")), QStringLiteral("Edit Pull Request #1…")); },
         QStringLiteral("First change, again")},
    };
    for (const auto& [open, title] : forms) {
        open();
        auto* form = shownDialogue<VLServicesPullRequestViewController>();
        ASSERT_TRUE(form) << title.toStdString();
        QWidget* typedInto = form->view()->window()->focusWidget();
        ASSERT_TRUE(typedInto) << title.toStdString();
        QTest::keyClick(typedInto, Qt::Key_End);
        QTest::keyClicks(typedInto, title.mid(form->titleField()->text().size()));
        EXPECT_EQ(form->titleField()->text().toStdString(), title.toStdString());
        QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !form->view()->isVisible(); }));
        drainMainQueue();
    }
}

// An edit is made by the account acting for the repository: the edit form shows it and offers no
// other, while the create form lets the user choose.
TEST_F(PullRequestsView, anEditFormShowsTheAccountItIsMadeWithAndOffersNoOther)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    QPushButton* create = list().headerViewController().createPullRequestButton();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return create->isEnabled(); }));
    const QList<std::pair<std::function<void()>, bool>> forms{
        {[&] { QTest::mouseClick(create, Qt::LeftButton); }, true},
        {[&] { chooseFromRowMenu(rowOf(QStringLiteral("First change")), QStringLiteral("Edit Pull Request #1…")); },
         false},
    };
    for (const auto& [open, choosesAccount] : forms) {
        open();
        auto* form = shownDialogue<VLServicesPullRequestViewController>();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->accountPopUpButton()->text(), QStringLiteral("ada"));
        EXPECT_EQ(form->accountPopUpButton()->isEnabled(), choosesAccount) << form->messageTitle().toStdString();
        QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !form->view()->isVisible(); }));
        drainMainQueue();
    }
}

// The account removed in the services window while a sheet on one of its pull requests was open:
// submitted, the sheet sends nothing and says so, rather than closing as if it were done.
TEST_F(PullRequestsView, aSheetSubmittedAfterItsAccountWasRemovedSaysNothingWasSent)
{
    ASSERT_TRUE(showSecondPullRequestsConversation());
    auto menu = conversation().menuForIndex(conversationRow(QStringLiteral("ada: Nice **work**. One nit.")));
    QAction* deleteComment = menu ? menuItem(*menu, QStringLiteral("Delete Comment…")) : nullptr;
    ASSERT_TRUE(deleteComment);
    deleteComment->trigger();
    auto* sheet = shownDialogue<VLServicesDeletePullRequestCommentViewController>();
    ASSERT_TRUE(sheet);
    const qsizetype requestsBefore = server.requests().size();
    VLErrorController& errors = VLErrorController::sharedController();
    const qsizetype alertsBefore = errors.alerts().size();
    VLServiceAccountManager accounts(ManagedObjectContext::mainContext());
    ASSERT_TRUE(accounts.markServiceAccountsForDeletion({ada}, nullptr));
    std::optional<ErrorPtr> removed;
    accounts.deleteServiceAccounts({ada}, [&](const ErrorPtr& error) { removed = error; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return removed.has_value(); }, 30000));
    ASSERT_FALSE(*removed) << (*removed)->debugDescription().toStdString();

    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return errors.alerts().size() > alertsBefore; }, 30000));
    EXPECT_EQ(errors.alerts().last()->text().toStdString(), "Nothing Was Sent");
    EXPECT_TRUE(errors.alerts().last()->informativeText().contains(QStringLiteral("removed or signed out")))
        << errors.alerts().last()->informativeText().toStdString();
    for (qsizetype request = requestsBefore; request < server.requests().size(); ++request)
        EXPECT_EQ(server.requests().at(request).method, "GET")
            << server.requests().at(request).target.constData();
    errors.alerts().last()->done(QMessageBox::Ok);
    drainMainQueue();
}

// A comment, a comment edit and a new pull request whose answers a gateway lost (the service kept
// them) are each sent once, though a GitLab server of several API versions is probed after the
// failure: the user reads the write's own first error, gets the form back with what was typed, and
// the reload shows the one comment and the one pull request the service stored.
TEST_F(PullRequestsView, aWriteWhoseAnswerWasLostIsSentOnceAndSaysItsOwnError)
{
    ASSERT_TRUE(showSecondPullRequestsConversation());
    auto& conversation = this->conversation();
    const auto sent = [&](const QByteArray& method) {
        int count = 0;
        for (const auto& request : server.requests())
            count += request.method == method && request.target.contains("/merge_requests/2/notes");
        return count;
    };
    VLErrorController& errors = VLErrorController::sharedController();
    const auto alertTexts = [&]() -> QStringList {
        if (errors.alerts().isEmpty())
            return {};
        return {errors.alerts().last()->text(), errors.alerts().last()->informativeText()};
    };
    // Dismissed, the alert gives the form back with what was typed; the user cancels it.
    const auto dismissAlertAndCancelTheFormWith = [&](const QString& typed) {
        errors.alerts().last()->done(QMessageBox::Ok);
        VLServicesPullRequestCommentViewController* again = nullptr;
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] {
                again = shownDialogue<VLServicesPullRequestCommentViewController>();
                return again && again->bodyField()->toPlainText() == typed;
            },
            30000));
        if (again)
            QTest::mouseClick(again->cancelButton(), Qt::LeftButton);
        drainMainQueue();
    };
    const QString lostReason = QStringLiteral("An error occurred while communicating with the service API.");

    QToolButton* addComment = actionBarButton(QStringLiteral("Add Comment…"));
    ASSERT_NE(addComment, nullptr);
    dialect.loseNextWriteAnswer(502);
    QTest::mouseClick(addComment, Qt::LeftButton);
    auto* commentForm = shownDialogue<VLServicesPullRequestCommentViewController>();
    ASSERT_TRUE(commentForm);
    QTest::keyClicks(commentForm->bodyField(), QStringLiteral("Ready for review."));
    QTest::mouseClick(commentForm->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !alertTexts().isEmpty(); }, 30000));
    VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    EXPECT_EQ(alertTexts(),
              (QStringList{QStringLiteral("Can't create comment for Pull Request #2"), lostReason}));
    EXPECT_EQ(sent("POST"), 1) << "the comment is not sent again";
    EXPECT_EQ(dialect.notes(QStringLiteral("ada/tool"), 2).size(), 3) << "the service kept it once";
    dismissAlertAndCancelTheFormWith(QStringLiteral("Ready for review."));

    auto menu = conversation.menuForIndex(conversationRow(QStringLiteral("ada: Nice **work**. One nit.")));
    ASSERT_TRUE(menu);
    dialect.loseNextWriteAnswer(502);
    menu->actions().at(0)->trigger();
    auto* editor = shownDialogue<VLServicesPullRequestCommentViewController>();
    ASSERT_TRUE(editor);
    editor->bodyField()->setPlainText(QStringLiteral("Nice work."));
    QTest::mouseClick(editor->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !alertTexts().isEmpty(); }, 30000));
    VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    EXPECT_EQ(alertTexts(),
              (QStringList{QStringLiteral("Can't edit comment for Pull Request #2"), lostReason}));
    EXPECT_EQ(sent("PUT"), 1) << "the edit is not sent again";
    dismissAlertAndCancelTheFormWith(QStringLiteral("Nice work."));

    dialect.loseNextWriteAnswer(502);
    auto* form = openFilledCreateForm();
    ASSERT_TRUE(form);
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !alertTexts().isEmpty(); }, 30000));
    VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    EXPECT_EQ(alertTexts(),
              (QStringList{QStringLiteral("Can't create Pull Request for branch “login”"), lostReason}));
    EXPECT_EQ(createsSent(), 1) << "the pull request is not created again";
    errors.alerts().last()->done(QMessageBox::Ok);
    VLServicesPullRequestViewController* again = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            again = shownDialogue<VLServicesPullRequestViewController>();
            return again && again->titleField()->text() == QStringLiteral("Login page");
        },
        30000));
    QTest::mouseClick(again->cancelButton(), Qt::LeftButton);
    drainMainQueue();

    section()->performAction(QStringLiteral("reload:"), nullptr);
    ASSERT_TRUE(waitForRows({QStringLiteral("Second change | #2 by ada | Open"),
                             QStringLiteral("First change | #1 by ada | Open"),
                             QStringLiteral("Login page | #3 by ada | Open")}))
        << rowTexts(*list().listModel()).join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            return conversationRow(QStringLiteral("ada: Ready for review.")).isValid() &&
                   conversationRow(QStringLiteral("ada: Nice work.")).isValid();
        },
        30000));
}

class PullRequestsViewLostCreateAnswers
    : public PullRequestsView,
      public testing::WithParamInterface<LoopbackHTTPServer::Reply::Loss> {};

// A new pull request whose connection ended before the service answered, or whose success came in
// words that cannot be read, says it may have been created and does not give the form back, which
// would invite a second one; the list shows the one the service made.
TEST_P(PullRequestsViewLostCreateAnswers, sayItMayHaveBeenCreatedAndDoNotGiveTheFormBack)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    auto* form = openFilledCreateForm();
    ASSERT_TRUE(form);
    VLErrorController& errors = VLErrorController::sharedController();
    const auto alertsBefore = errors.alerts().size();
    losesWriteAnswers = GetParam();
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return errors.alerts().size() > alertsBefore; }, 30000));
    EXPECT_EQ(errors.alerts().last()->text(),
              QStringLiteral("The Pull Request for branch “login” may have been created"));
    ASSERT_TRUE(waitForRows({QStringLiteral("Second change | #2 by ada | Open"),
                             QStringLiteral("First change | #1 by ada | Open"),
                             QStringLiteral("Login page | #3 by ada | Open")}))
        << rowTexts(*list().listModel()).join(QLatin1Char('\n')).toStdString();
    errors.alerts().last()->done(QMessageBox::Ok);
    drainMainQueue();
    EXPECT_FALSE(pumpMainQueueUntil(
        [] {
            const auto* sheet = VLServicePullRequestController::sharedController().dialogueWindowController();
            return sheet && sheet->dialogueViewController()->view()->isVisible();
        },
        2000))
        << "the form does not come back";
    EXPECT_EQ(createsSent(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, PullRequestsViewLostCreateAnswers,
                         testing::Values(LoopbackHTTPServer::Reply::Loss::Dropped,
                                         LoopbackHTTPServer::Reply::Loss::CutShort,
                                         LoopbackHTTPServer::Reply::Loss::NotJSON));

// A comment refused after the window it was written in had closed is not lost with that window:
// the next Add Comment… starts with what was typed.
TEST_F(PullRequestsView, aCommentRefusedAfterItsWindowClosedComesBackWithTheNextAddComment)
{
    ASSERT_TRUE(showSecondPullRequestsConversation());
    const auto pullRequest = section()->pullRequest();
    ASSERT_TRUE(pullRequest);
    VLServicePullRequestController& coordinator = VLServicePullRequestController::sharedController();
    auto otherWindow = std::make_unique<QWidget>();
    otherWindow->resize(600, 400);
    otherWindow->show();
    coordinator.createPullRequestComment(pullRequest, QString(), otherWindow.get());
    auto* form = shownDialogue<VLServicesPullRequestCommentViewController>();
    ASSERT_TRUE(form);
    form->bodyField()->setPlainText(QStringLiteral("Written in the other window."));
    dialect.refuseNextWrite(500, QJsonObject{{QStringLiteral("message"), QStringLiteral("Server Error")}});
    VLErrorController& errors = VLErrorController::sharedController();
    const auto alertsBefore = errors.alerts().size();
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    otherWindow.reset();
    window->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return errors.alerts().size() > alertsBefore; }, 30000));
    errors.alerts().last()->done(QMessageBox::Ok);
    drainMainQueue();

    QTest::mouseClick(actionBarButton(QStringLiteral("Add Comment…")), Qt::LeftButton);
    VLServicesPullRequestCommentViewController* again = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            again = shownDialogue<VLServicesPullRequestCommentViewController>();
            return again &&
                   again->bodyField()->toPlainText() == QStringLiteral("Written in the other window.");
        },
        30000));
    QTest::mouseClick(again->cancelButton(), Qt::LeftButton);
    drainMainQueue();
    EXPECT_EQ(dialect.notes(QStringLiteral("ada/tool"), 2).size(), 2) << "nothing was sent again";
}

// A new pull request the service refused comes back on the account the user chose for it, not on
// the one acting for the repository, so that the next Create does not send it as someone else.
TEST_F(PullRequestsView, aRefusedNewPullRequestComesBackOnTheAccountChosenForIt)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    auto grace = VLServiceAccount::userServiceAccountWithService(ada->service(), QStringLiteral("grace"));
    grace->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
    grace->setAccountID(QStringLiteral("8"));
    grace->setValid(true);
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*grace);
    credentials.accessToken = QString::fromLatin1(Token);
    ASSERT_TRUE(VLServiceAccountCredentialsManager(*grace->service()).store().createOrUpdateAccessToken(
        credentials, &error));

    auto* form = openFilledCreateForm();
    ASSERT_TRUE(form);
    ASSERT_EQ(form->serviceAccount(), ada);
    QAction* graceItem = nullptr;
    for (QAction* item : form->accountPopUpButton()->menu()->actions())
        if (VLMenuItem::serviceAccountValue(item) == grace)
            graceItem = item;
    ASSERT_TRUE(graceItem);
    graceItem->trigger();
    ASSERT_EQ(form->accountPopUpButton()->text(), QStringLiteral("grace"));
    dialect.refuseNextWrite(409, QJsonObject{{QStringLiteral("message"),
                                              QStringLiteral("Another open merge request already exists")}});
    VLErrorController& errors = VLErrorController::sharedController();
    const auto alertsBefore = errors.alerts().size();
    // The form is let go of once its sheet ends, and the one given back may take its address.
    const QPointer<QWidget> firstForm = form->view();
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return errors.alerts().size() > alertsBefore; }, 30000));
    errors.alerts().last()->done(QMessageBox::Ok);
    VLServicesPullRequestViewController* again = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            again = shownDialogue<VLServicesPullRequestViewController>();
            return again && again->view() != firstForm &&
                   again->titleField()->text() == QStringLiteral("Login page");
        },
        30000));
    EXPECT_EQ(again->serviceAccount(), grace);
    EXPECT_EQ(again->accountPopUpButton()->text(), QStringLiteral("grace"));
    QTest::mouseClick(again->cancelButton(), Qt::LeftButton);
    drainMainQueue();
}

// What was typed for a new pull request whose answer was lost comes back with the list's Create
// Pull Request, not with a command for another head branch, which opens a form for that branch.
TEST_F(PullRequestsView, aNewPullRequestKeptForOneBranchIsNotGivenBackForAnother)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    auto* form = openFilledCreateForm();
    ASSERT_TRUE(form);
    const auto serviceRepository = form->serviceRepository();
    VLErrorController& errors = VLErrorController::sharedController();
    const auto alertsBefore = errors.alerts().size();
    losesWriteAnswers = LoopbackHTTPServer::Reply::Loss::Dropped;
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return errors.alerts().size() > alertsBefore; }, 30000));
    losesWriteAnswers = LoopbackHTTPServer::Reply::Loss::None;
    errors.alerts().last()->done(QMessageBox::Ok);
    VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
    drainMainQueue();

    VLServicePullRequestCreationInfo otherBranch;
    otherBranch.branchRefName = QStringLiteral("topic-1");
    VLServicePullRequestController::sharedController().createPullRequest(serviceRepository, record, otherBranch,
                                                                         window->window());
    auto* fresh = shownDialogue<VLServicesPullRequestViewController>();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->headBranchField()->currentText(), QStringLiteral("topic-1"));
    EXPECT_EQ(fresh->titleField()->text(), QString());
    QTest::mouseClick(fresh->cancelButton(), Qt::LeftButton);
    drainMainQueue();

    QTest::mouseClick(list().headerViewController().createPullRequestButton(), Qt::LeftButton);
    VLServicesPullRequestViewController* kept = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            kept = shownDialogue<VLServicesPullRequestViewController>();
            return kept && kept->titleField()->text() == QStringLiteral("Login page");
        },
        30000));
    EXPECT_EQ(kept->headBranchField()->currentText(), QStringLiteral("login"));
    QTest::mouseClick(kept->cancelButton(), Qt::LeftButton);
    drainMainQueue();
}

// The last row of the conversation, "Add a comment…", is a button: a click opens the comment form
// and leaves the selection where it was.
TEST_F(PullRequestsView, aClickOnTheAddCommentRowOpensTheCommentForm)
{
    ASSERT_TRUE(showSecondPullRequestsConversation());
    auto& conversation = this->conversation();
    VLPullRequestsConversationModel* model = conversation.model();
    const QModelIndex addComment = model->index(model->rowCount() - 1, 0);
    ASSERT_EQ(addComment.data().toString(), QStringLiteral("Add a comment…"));
    auto* outline = conversation.view()->findChild<QTreeView*>(QStringLiteral("conversation"));
    ASSERT_TRUE(outline);
    outline->scrollTo(addComment);
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->visualRect(addComment).center());
    auto* form = shownDialogue<VLServicesPullRequestCommentViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->bodyField()->toPlainText(), QString());
    EXPECT_FALSE(outline->selectionModel()->isSelected(addComment));
    QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
    drainMainQueue();
}

// Return on the add-comment row, reached by the keyboard, opens the comment form as a click does.
TEST_F(PullRequestsView, returnOnTheAddCommentRowOpensTheCommentForm)
{
    ASSERT_TRUE(showSecondPullRequestsConversation());
    auto* outline = conversation().view()->findChild<QTreeView*>(QStringLiteral("conversation"));
    ASSERT_TRUE(outline);
    outline->setFocus();
    QTest::keyClick(outline, Qt::Key_End);
    ASSERT_EQ(outline->currentIndex().data().toString(), QStringLiteral("Add a comment…"));
    QTest::keyClick(outline, Qt::Key_Return);
    auto* form = shownDialogue<VLServicesPullRequestCommentViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->bodyField()->toPlainText(), QString());
    QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
    drainMainQueue();
}

// A comment or an edit whose answer was lost is not given back by itself, which would invite
// sending it twice; what was typed comes back, once, when the user opens the same command again,
// unless the conversation loaded since shows the service made the comment.
TEST_F(PullRequestsView, whatWasTypedForAWriteWhoseAnswerWasLostComesBackUnlessTheServiceShowsItDone)
{
    ASSERT_TRUE(showSecondPullRequestsConversation());
    auto& conversation = this->conversation();
    // The edited comment, before and after the conversation is loaded again.
    const auto niceRow = [&] {
        VLPullRequestsConversationModel* model = conversation.model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString().startsWith(QStringLiteral("ada: Nice ")))
                return model->index(row, 0);
        return QModelIndex();
    };
    QToolButton* addComment = actionBarButton(QStringLiteral("Add Comment…"));
    ASSERT_NE(addComment, nullptr);
    const std::function<void()> openAddComment = [&] { QTest::mouseClick(addComment, Qt::LeftButton); };
    const std::function<void()> openEditComment = [&] {
        auto menu = conversation.menuForIndex(niceRow());
        ASSERT_TRUE(menu);
        menu->actions().at(0)->trigger();
    };
    const auto notesReading = [&](const QString& body) {
        qsizetype count = 0;
        for (const QJsonObject& note : dialect.notes(QStringLiteral("ada/tool"), 2))
            count += note.value(QStringLiteral("body")).toString() == body;
        return count;
    };
    VLErrorController& errors = VLErrorController::sharedController();
    const struct {
        std::function<void()> open;
        QString typed;
        QString alert;
        // The service carried the write out before the connection ended.
        bool done;
    } commands[] = {
        {openEditComment, QStringLiteral("Nice work."),
         QStringLiteral("The comment on Pull Request #2 may have been edited"), false},
        {openAddComment, QStringLiteral("Ready for review."),
         QStringLiteral("The comment on Pull Request #2 may have been created"), false},
        {openAddComment, QStringLiteral("Ready now."),
         QStringLiteral("The comment on Pull Request #2 may have been created"), true},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.typed.toStdString());
        command.open();
        auto* form = shownDialogue<VLServicesPullRequestCommentViewController>();
        ASSERT_TRUE(form);
        form->bodyField()->setPlainText(command.typed);
        const auto alertsBefore = errors.alerts().size();
        if (command.done)
            losesWriteAnswers = LoopbackHTTPServer::Reply::Loss::Dropped;
        else
            dropsWritesUndone = true;
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return errors.alerts().size() > alertsBefore; }, 30000));
        losesWriteAnswers = LoopbackHTTPServer::Reply::Loss::None;
        dropsWritesUndone = false;
        EXPECT_EQ(errors.alerts().last()->text(), command.alert);
        errors.alerts().last()->done(QMessageBox::Ok);
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        const auto* sheet = VLServicePullRequestController::sharedController().dialogueWindowController();
        EXPECT_FALSE(sheet && sheet->dialogueViewController()->view()->isVisible())
            << "not given back by itself";
        if (command.done) {
            ASSERT_TRUE(pumpMainQueueUntil(
                [&] { return conversationRow(QStringLiteral("ada: ") + command.typed).isValid(); }, 30000))
                << "the conversation is loaded again and shows it";
        }

        // Given back, it is sent by one click; done, it would be sent twice.
        command.open();
        auto* again = shownDialogue<VLServicesPullRequestCommentViewController>();
        ASSERT_TRUE(again);
        if (command.done)
            EXPECT_NE(again->bodyField()->toPlainText(), command.typed);
        else
            EXPECT_EQ(again->bodyField()->toPlainText(), command.typed);
        QTest::mouseClick(again->cancelButton(), Qt::LeftButton);
        drainMainQueue();
    }
    EXPECT_EQ(notesReading(QStringLiteral("Ready now.")), 1);
    openAddComment();
    auto* fresh = shownDialogue<VLServicesPullRequestCommentViewController>();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->bodyField()->toPlainText(), QString()) << "given back once";
    QTest::mouseClick(fresh->cancelButton(), Qt::LeftButton);
    drainMainQueue();
}

// The create form offers the branches of a fork's remote by the fork's name and makes the fork the
// head's side; a form submitted after its account was signed out says so, then comes back with
// what was typed and the fork's branch still chosen; Edit Description… sends the description alone
// and cannot empty it.
TEST_F(PullRequestsView, theFormsOfferForkHeadsAndEditTheDescriptionAlone)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    std::shared_ptr<VLServiceRepository> tool;
    for (const auto& remote : record->allRemotes())
        if (remote->name() == QLatin1String("origin"))
            tool = remote->serviceRepository();
    ASSERT_TRUE(tool);
    tool->setRepositoryID(QStringLiteral("1"));
    auto grace = VLServiceAccount::userServiceAccountWithService(tool->service(), QStringLiteral("grace"));
    grace->setAccountID(QStringLiteral("8"));
    auto fork = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), grace);
    fork->setRepositoryID(QStringLiteral("2"));
    fork->setParentRepositoryID(QStringLiteral("1"));
    auto remote = mainContext().insert<VLGitRemote>();
    remote->setName(QStringLiteral("grace"));
    remote->setURL(QStringLiteral("https://gitlab.example.test/grace/tool.git"));
    record->addToMany(QStringLiteral("remotes"), remote);
    remote->setServiceRepository(fork);
    auto fix = mainContext().insert<VLGitRemoteBranch>();
    fix->setFullRefName(QStringLiteral("refs/remotes/grace/fix"));
    remote->addToMany(QStringLiteral("branches"), fix);
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));

    VLServicePullRequestController& coordinator = VLServicePullRequestController::sharedController();
    coordinator.createPullRequest(tool, record, {}, window->window());
    auto* form = shownDialogue<VLServicesPullRequestViewController>();
    ASSERT_TRUE(form);
    // The pull request may go to any of the clone's repositories on the service; the chosen one
    // offers its own branches as bases and its forks' as heads.
    const auto itemTexts = [](const QComboBox& field) {
        QStringList texts;
        for (int i = 0; i < field.count(); ++i)
            texts.append(field.itemText(i));
        return texts;
    };
    QComboBox* repositories = form->serviceRepositoryPopUpButton();
    EXPECT_EQ(itemTexts(*repositories), (QStringList{"ada/tool (origin)", "grace/tool (grace)"}));
    EXPECT_EQ(repositories->currentText(), QStringLiteral("ada/tool (origin)"));
    QTest::keyClick(repositories, Qt::Key_Down);
    EXPECT_EQ(form->serviceRepository(), fork);
    EXPECT_EQ(itemTexts(*form->baseBranchField()), QStringList{"fix"});
    EXPECT_EQ(form->baseBranchField()->currentText(), QStringLiteral("fix")) << "the other repository's own base";
    EXPECT_FALSE(itemTexts(*form->headBranchField()).contains(QStringLiteral("fix (grace/tool)")));
    QTest::keyClick(repositories, Qt::Key_Up);
    EXPECT_EQ(form->serviceRepository(), tool);
    QStringList heads;
    for (int i = 0; i < form->headBranchField()->count(); ++i)
        heads.append(form->headBranchField()->itemText(i));
    const int forkItem = form->headBranchField()->findText(QStringLiteral("fix (grace/tool)"));
    ASSERT_GE(forkItem, 0) << heads.join(QStringLiteral(", ")).toStdString();
    form->headBranchField()->setCurrentIndex(forkItem);
    QTest::keyClicks(form->titleField(), QStringLiteral("From the fork"));
    form->baseBranchField()->setCurrentText(QStringLiteral("main"));
    VLServicePullRequestCreationInfo info = form->servicePullRequestCreationInfo();
    EXPECT_EQ(info.branchRefName, QStringLiteral("fix"));
    EXPECT_EQ(info.sourceUserName, QStringLiteral("grace"));
    EXPECT_EQ(info.sourceRepositoryID, QStringLiteral("2"));
    EXPECT_EQ(info.targetUserName, QStringLiteral("ada"));
    EXPECT_EQ(info.targetRepositoryID, QStringLiteral("1"));

    const auto ada = tool->account();
    ada->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::None);
    ASSERT_TRUE(form->submitButton()->isEnabled());
    // The form is let go of once its sheet ends, and the one given back may take its address.
    const QPointer<QWidget> firstForm = form->view();
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    VLErrorController& errors = VLErrorController::sharedController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !errors.alerts().isEmpty(); }, 30000));
    QMessageBox* alert = errors.alerts().last();
    EXPECT_TRUE((alert->text() + alert->informativeText()).contains(QStringLiteral("No service account")))
        << (alert->text() + alert->informativeText()).toStdString();
    alert->done(QMessageBox::Ok);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            auto* again = shownDialogue<VLServicesPullRequestViewController>();
            return again && again->view() != firstForm &&
                   again->titleField()->text() == QStringLiteral("From the fork");
        },
        30000))
        << "the form comes back with what was typed";
    auto* again = shownDialogue<VLServicesPullRequestViewController>();
    EXPECT_EQ(again->headBranchField()->currentText(), QStringLiteral("fix (grace/tool)"))
        << "the fork's branch, not one of the repository's own";
    EXPECT_EQ(again->servicePullRequestCreationInfo().sourceRepositoryID, QStringLiteral("2"));
    ada->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
    QTest::mouseClick(shownDialogue<VLServicesPullRequestViewController>()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialect.mergeRequests(QStringLiteral("ada/tool")).size(), 2) << "nothing was sent";

    const auto first = tool->pullRequestForIdentifier(QStringLiteral("901"));
    ASSERT_TRUE(first);
    coordinator.editPullRequestDescription(first, std::nullopt, window->window());
    auto* description = shownDialogue<VLServicesPullRequestEditDescriptionViewController>();
    ASSERT_TRUE(description);
    EXPECT_EQ(description->bodyTextView()->toPlainText(), first->body());
    description->bodyTextView()->selectAll();
    QTest::keyClick(description->bodyTextView(), Qt::Key_Delete);
    EXPECT_FALSE(description->submitButton()->isEnabled()) << "a description is not emptied here";
    QTest::keyClicks(description->bodyTextView(), QStringLiteral("Now with tests."));
    ASSERT_TRUE(description->submitButton()->isEnabled());
    QTest::mouseClick(description->submitButton(), Qt::LeftButton);
    const auto sent = [&] {
        for (const auto& request : server.requests())
            if (request.method == "PUT" && request.target.contains("/merge_requests/1"))
                return QJsonDocument::fromJson(request.body).object();
        return QJsonObject();
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sent().isEmpty(); }, 30000));
    EXPECT_EQ(sent(), (QJsonObject{{QStringLiteral("description"), QStringLiteral("Now with tests.")}}))
        << "the title is left as it is";
    ASSERT_TRUE(pumpMainQueueUntil([&] { return first->body() == QStringLiteral("Now with tests."); }, 30000));
}

// The section's Reload, asked for by the user, says when the service fails it, in the service's
// own words too; the list stays as it was.
TEST_F(PullRequestsView, aReloadTheServiceFailsIsToldAndTheListStays)
{
    showWindow(QSize(1100, 700));
    QApplication::setActiveWindow(window->window());
    window->showPullRequestsForRepositoryWithUUID(record->uuid());
    const QStringList rows{QStringLiteral("Second change | #2 by ada | Open"),
                           QStringLiteral("First change | #1 by ada | Open")};
    ASSERT_TRUE(waitForRows(rows));
    VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    dialect.failPage(1, 500, QStringLiteral("The database is down for maintenance until 10:00 UTC."));
    VLErrorController& errors = VLErrorController::sharedController();
    section()->performAction(QStringLiteral("reload:"), nullptr);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !errors.alerts().isEmpty(); }, 30000));
    QMessageBox* alert = errors.alerts().last();
    EXPECT_EQ(
        (alert->text() + QLatin1Char('|') + alert->informativeText()).toStdString(),
        "Can't connect to service host|The connection to the service host failed because the server "
        "responded with an internal server error.\n\nThe database is down for maintenance until 10:00 UTC.");
    VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    EXPECT_EQ(rowTexts(*list().listModel()), rows);
    alert->done(QMessageBox::Ok);
}

// A merge the server refuses says what the server said and sends nothing again by itself: the
// pull request stays listed, and only the next Merge… asks again.
TEST_F(PullRequestsView, aRefusedMergeSaysTheServersWordsAndIsNotSentAgain)
{
    showWindow(QSize(1100, 700));
    window->showPullRequestsForRepositoryWithUUID(record->uuid());
    const QStringList rows{QStringLiteral("Second change | #2 by ada | Open"),
                           QStringLiteral("First change | #1 by ada | Open")};
    ASSERT_TRUE(waitForRows(rows));
    const auto mergesSent = [&] {
        int merges = 0;
        for (const auto& request : server.requests())
            merges += request.method == "PUT" && request.target.endsWith("/merge_requests/1/merge");
        return merges;
    };
    const struct {
        int status;
        const char* said;
    } refusals[] = {{405, "405 Method Not Allowed"}, {406, "Branch cannot be merged"}};
    VLErrorController& errors = VLErrorController::sharedController();
    for (const auto& refusal : refusals) {
        const int sentBefore = mergesSent();
        ASSERT_TRUE(chooseFromRowMenu(rowOf(QStringLiteral("First change")), QStringLiteral("Merge…")));
        auto* merge = shownDialogue<VLServicePullRequestMergeViewController>();
        ASSERT_TRUE(merge);
        dialect.refuseNextWrite(refusal.status, QJsonObject{{QStringLiteral("message"), QString::fromUtf8(refusal.said)}});
        QTest::mouseClick(merge->submitButton(), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !errors.alerts().isEmpty(); }, 30000)) << refusal.status;
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        QMessageBox* alert = errors.alerts().last();
        EXPECT_EQ((alert->text() + QLatin1Char('|') + alert->informativeText()).toStdString(),
                  std::string("Can't merge Pull Request #1|The following error prevented Pull Request #1 from being "
                              "merged on repository “ada/tool”:\n\n") +
                      refusal.said)
            << refusal.status;
        alert->done(QMessageBox::Ok);
        drainMainQueue();
        EXPECT_EQ(mergesSent(), sentBefore + 1) << refusal.status;
        EXPECT_EQ(VLServicePullRequestController::sharedController().dialogueWindowController(), nullptr)
            << "no sheet comes back by itself";
        EXPECT_EQ(rowTexts(*list().listModel()), rows) << refusal.status;
    }
}

// A row's menu edits its pull request before it was ever shown, and so does a double click: the
// form opens on it.
TEST_F(PullRequestsView, aRowNotShownYetIsEditedFromItsMenuOrByADoubleClick)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    ASSERT_TRUE(chooseFromRowMenu(rowOf(QStringLiteral("First change")), QStringLiteral("Edit Pull Request #1…")));
    auto* form = shownDialogue<VLServicesPullRequestViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->titleField()->text(), QStringLiteral("First change"));
    EXPECT_EQ(form->headBranchField()->currentText(), QStringLiteral("topic-1"));
    EXPECT_EQ(singleLoads(1), 0) << "from what the list brought";
    QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
    drainMainQueue();

    QListView* table = list().tableView();
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {},
                       table->visualRect(list().listModel()->index(rowOf(QStringLiteral("Second change")))).center());
    form = shownDialogue<VLServicesPullRequestViewController>();
    ASSERT_TRUE(form);
    // The title's line break shows as the list shows it, on the one line of its field, and that
    // line is what Save sends, once.
    EXPECT_EQ(form->titleField()->text(), QStringLiteral("Second change"));
    ASSERT_TRUE(form->submitButton()->isEnabled());
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    const auto savedTitle = [&] {
        for (const QJsonObject& mergeRequest : dialect.mergeRequests(QStringLiteral("ada/tool")))
            if (mergeRequest.value(QStringLiteral("iid")).toInteger() == 2)
                return mergeRequest.value(QStringLiteral("title")).toString();
        return QString();
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return savedTitle() == QStringLiteral("Second change"); }, 30000))
        << savedTitle().toStdString();
    VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    int updates = 0;
    for (const auto& request : server.requests())
        updates += request.method == "PUT" && request.target.contains("/merge_requests/2");
    EXPECT_EQ(updates, 1);
}

// An edit sends what the user changed alone: a description someone else changed on the service
// while the form was open stays theirs.
TEST_F(PullRequestsView, anEditSendsOnlyWhatTheUserChangedAndKeepsAChangeMadeOnTheServiceMeanwhile)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    ASSERT_TRUE(
        chooseFromRowMenu(rowOf(QStringLiteral("Second change")), QStringLiteral("Edit Pull Request #2…")));
    auto* form = shownDialogue<VLServicesPullRequestViewController>();
    ASSERT_TRUE(form);
    ASSERT_EQ(form->bodyField()->toPlainText(), QStringLiteral("Fixes the *login*: <b>not bold</b>"));

    LoopbackHTTPServer::Request colleague;
    colleague.method = "PUT";
    colleague.target = "/api/v4/projects/ada%2Ftool/merge_requests/2";
    colleague.headers = "PRIVATE-TOKEN: " + Token;
    colleague.body =
        QJsonDocument(QJsonObject{{QStringLiteral("description"), QStringLiteral("Theirs")}}).toJson();
    ASSERT_EQ(dialect.answer(colleague).status, 200);

    form->titleField()->selectAll();
    QTest::keyClicks(form->titleField(), QStringLiteral("Login fix"));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    const auto stored = [&](const char* field) {
        for (const QJsonObject& mergeRequest : dialect.mergeRequests(QStringLiteral("ada/tool")))
            if (mergeRequest.value(QStringLiteral("iid")).toInteger() == 2)
                return mergeRequest.value(QLatin1String(field)).toString();
        return QString();
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return stored("title") == QStringLiteral("Login fix"); }, 30000))
        << stored("title").toStdString();
    EXPECT_EQ(stored("description"), QStringLiteral("Theirs"));
    VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    QList<QJsonObject> sent;
    for (const auto& request : server.requests())
        if (request.method == "PUT")
            sent.append(QJsonDocument::fromJson(request.body).object());
    const QList<QJsonObject> titleAlone{QJsonObject{{QStringLiteral("title"), QStringLiteral("Login fix")}}};
    EXPECT_EQ(sent, titleAlone);
}

// An edit goes on the revision its form was opened on, though a reload brought a newer one while
// the user typed: a service that checks revisions refuses it rather than lose what the other
// change wrote. A form given back after a refusal goes on the revision stored by then.
TEST_F(PullRequestsView, anEditGoesOnTheRevisionItsFormWasOpenedOn)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    const auto pullRequest =
        section()->listViewController().serviceRepository()->pullRequestForIdentifier(QStringLiteral("901"));
    ASSERT_TRUE(pullRequest);
    VLServicePullRequestController& coordinator = VLServicePullRequestController::sharedController();
    const std::function<std::optional<qint64>(const std::optional<VLServicePullRequestUpdateInfo>&)> forms[] =
        {
            [&](const auto& givenBack) {
                coordinator.editPullRequest(pullRequest, record, givenBack, window->window());
                auto* form = shownDialogue<VLServicesPullRequestViewController>();
                pullRequest->setVersion(pullRequest->version() + 1);
                const auto version = form ? form->servicePullRequestUpdateInfo().version : std::nullopt;
                if (form)
                    QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
                return version;
            },
            [&](const auto& givenBack) {
                coordinator.editPullRequestDescription(pullRequest, givenBack, window->window());
                auto* form = shownDialogue<VLServicesPullRequestEditDescriptionViewController>();
                pullRequest->setVersion(pullRequest->version() + 1);
                const auto version = form ? form->servicePullRequestUpdateInfo().version : std::nullopt;
                if (form)
                    QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
                return version;
            },
        };
    for (const auto& form : forms) {
        pullRequest->setVersion(3);
        EXPECT_EQ(form(std::nullopt), 3);
        drainMainQueue();
        VLServicePullRequestUpdateInfo typed;
        typed.body = QStringLiteral("Typed before the refusal.");
        typed.version = 3;
        pullRequest->setVersion(5);
        EXPECT_EQ(form(typed), 6);
        drainMainQueue();
    }
}

// The pull request chosen among a search's results stays in sight when the search is cleared and
// the rows above it come back.
TEST_F(PullRequestsView, theSelectedPullRequestStaysInSightWhenTheSearchIsCleared)
{
    for (qint64 iid = 3; iid <= 40; ++iid)
        addMergeRequest(iid, QStringLiteral("Change %1").arg(iid),
                        QStringLiteral("2026-02-01T10:%1:00Z").arg(iid, 2, 10, QLatin1Char('0')));
    showWindow(QSize(1100, 700));
    window->showPullRequestsForRepositoryWithUUID(record->uuid());
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return section() && list().listModel() && list().listModel()->rowCount() == 40; }, 30000));
    VLSearchController* search =
        VLSearchControllerManager::sharedManager().searchControllerForWindow(window->window());
    ASSERT_NE(search, nullptr);
    search->performSearchWithText(QStringLiteral("First change"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list().listModel()->rowCount() == 1; }, 30000));
    clickRow(0);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return section()->pullRequest() &&
               section()->pullRequest()->title() == QStringLiteral("First change");
    }));

    search->performSearchWithText(QString());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list().listModel()->rowCount() == 40; }, 30000));
    QListView* table = list().tableView();
    const int row = rowOf(QStringLiteral("First change"));
    ASSERT_EQ(row, 39);
    EXPECT_TRUE(table->selectionModel()->isRowSelected(row));
    EXPECT_TRUE(table->viewport()->rect().contains(table->visualRect(list().listModel()->index(row))))
        << "the selected row is scrolled out of the list";
}

// The shown pull request closed on the server leaves the reloaded list with no row marked: none
// selected and none current, whose focus frame would sit on the neighbour that took its place.
TEST_F(PullRequestsView, aShownPullRequestClosedOnTheServerLeavesNoRowMarked)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    clickRow(0);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return section()->pullRequest() != nullptr; }));
    ASSERT_EQ(section()->pullRequest()->number(), 2);
    QListView* table = list().tableView();
    ASSERT_TRUE(table->hasFocus());

    addMergeRequest(2, QStringLiteral("Second change"), QStringLiteral("2026-01-02T10:00:00Z"), QString(),
                    QStringLiteral("closed"));
    section()->performAction(QStringLiteral("reload:"), nullptr);
    ASSERT_TRUE(waitForRows({QStringLiteral("First change | #1 by ada | Open")}))
        << rowTexts(*list().listModel()).join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !section()->pullRequest(); }));
    EXPECT_TRUE(table->selectionModel()->selectedRows().isEmpty());
    EXPECT_FALSE(table->currentIndex().isValid())
        << "row " << table->currentIndex().row() << " keeps the frame";
}

// The edit form shows a title wider than its field from the start, where the user begins to read,
// chosen whole as a field reached by Tab.
TEST_F(PullRequestsView, theEditFormShowsALongTitleFromItsStart)
{
    const QString title =
        QStringLiteral("Start of a title ") + QString(200, u'x') + QStringLiteral(" its end");
    addMergeRequest(3, title, QStringLiteral("2026-01-03T10:00:00Z"));
    showWindow(QSize(1100, 700));
    window->showPullRequestsForRepositoryWithUUID(record->uuid());
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return section() && list().listModel() && rowOf(title) >= 0; }, 30000));
    ASSERT_TRUE(chooseFromRowMenu(rowOf(title), QStringLiteral("Edit Pull Request #3…")));
    auto* form = shownDialogue<VLServicesPullRequestViewController>();
    ASSERT_TRUE(form);
    QLineEdit* field = form->titleField();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return field->hasFocus(); }));
    ASSERT_EQ(field->text(), title);
    EXPECT_EQ(field->selectedText(), title) << "what is typed replaces it";
    PaintedTextRecorder painted(field->size());
    field->render(&painted);
    ASSERT_FALSE(painted.textSpans().isEmpty());
    EXPECT_GE(painted.textSpans().first().first, 0) << "the title's start is scrolled out of the field";
    QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
    drainMainQueue();
}

// Return on the current row edits its pull request, as a double click does.
TEST_F(PullRequestsView, returnOnARowEditsItsPullRequest)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    QListView* table = list().tableView();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Home);
    for (int step = 0; step < 2 && table->currentIndex().row() != rowOf(QStringLiteral("Second change")); ++step)
        QTest::keyClick(table, Qt::Key_Down);
    ASSERT_EQ(table->currentIndex().row(), rowOf(QStringLiteral("Second change")));
    QTest::keyClick(table, Qt::Key_Return);
    auto* form = shownDialogue<VLServicesPullRequestViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->titleField()->text(), QStringLiteral("Second change"));
    QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
    drainMainQueue();
}

// Reload from the row menu loads the pull request alone and then its conversation, in that order;
// Reload All loads the list.
TEST_F(PullRequestsView, reloadLoadsThePullRequestThenItsConversation)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    std::shared_ptr<VLServiceRepository> tool;
    for (const auto& remote : record->allRemotes())
        if (remote->name() == QLatin1String("origin"))
            tool = remote->serviceRepository();
    ASSERT_TRUE(tool);
    const auto second = tool->pullRequestForIdentifier(QStringLiteral("902"));
    ASSERT_TRUE(second);

    const qsizetype before = server.requests().size();
    QMenu menu;
    VLServicePullRequestController::sharedController().addPullRequestCommandsToMenu(menu, second, record,
                                                                                    window->window());
    QAction* reload = menuItem(menu, QStringLiteral("Reload"));
    ASSERT_TRUE(reload && reload->isEnabled());
    reload->trigger();
    const auto pathOf = [](const QByteArray& target) {
        const qsizetype query = target.indexOf('?');
        return query < 0 ? target : target.left(query);
    };
    // Where in what was sent since the first request whose path ends so.
    const auto position = [&](const QByteArray& ending) {
        const auto requests = server.requests().mid(before);
        for (qsizetype i = 0; i < requests.size(); ++i)
            if (pathOf(requests[i].target).endsWith(ending))
                return i;
        return qsizetype(-1);
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return position("/merge_requests/2/notes") >= 0; }, 30000));
    EXPECT_GE(position("/merge_requests/2"), 0);
    EXPECT_LT(position("/merge_requests/2"), position("/merge_requests/2/notes"))
        << "the pull request first, then its conversation";

    const qsizetype beforeAll = server.requests().size();
    QAction* reloadAll = menuItem(menu, QStringLiteral("Reload All"));
    ASSERT_TRUE(reloadAll);
    reloadAll->trigger();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            for (const auto& request : server.requests().mid(beforeAll))
                if (pathOf(request.target).endsWith("/merge_requests"))
                    return true;
            return false;
        },
        30000));
}

// Switched to another repository, the window's section lists that repository's pull requests and
// follows that repository: a remote removed there leaves its list warning. Back on the first
// repository, its list is as it was.
TEST_F(PullRequestsView, theSectionFollowsTheRepositoryTheWindowSwitchesTo)
{
    dialect.addProject(2, QStringLiteral("lib"));
    QJsonObject library = GitLabDialect::mergeRequestJSON(950, 1, QStringLiteral("Library change"), dialect.userJSON(),
                                                          QStringLiteral("lib-topic"), QStringLiteral("main"),
                                                          QStringLiteral("b").repeated(40));
    library.insert(QStringLiteral("created_at"), QStringLiteral("2026-01-04T10:00:00Z"));
    dialect.addMergeRequest(QStringLiteral("ada/lib"), library);
    const QString libraryURL = QStringLiteral("https://gitlab.example.test/ada/lib.git");
    auto other = makeRepositoryRecord(RepositoryState::DetachedHead, QStringLiteral("other"));
    folders.git({QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"), libraryURL},
                QStringLiteral("other"));
    addRemote(other, QStringLiteral("origin"), libraryURL,
              VLServiceRepository::serviceRepositoryWithName(QStringLiteral("lib"), ada));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error)) << error->debugDescription().toStdString();
    const QStringList toolRows{QStringLiteral("Second change | #2 by ada | Open"),
                               QStringLiteral("First change | #1 by ada | Open")};

    showWindow(QSize(1100, 700));
    window->showPullRequestsForRepositoryWithUUID(record->uuid());
    ASSERT_TRUE(waitForRows(toolRows));
    window->showPullRequestsForRepositoryWithUUID(other->uuid());
    ASSERT_TRUE(waitForRows({QStringLiteral("Library change | #1 by ada | Open")}))
        << rowTexts(*list().listModel()).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(list().headerViewController().remoteSelectorButton()->text(), QStringLiteral("origin"));

    folders.git({QStringLiteral("remote"), QStringLiteral("remove"), QStringLiteral("origin")}, QStringLiteral("other"));
    bool reloaded = false;
    VLGitRemoteManager::managerWithRepository(other)->reloadWithCompletionHandler(
        [&](const ErrorPtr&) { reloaded = true; });
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return reloaded && list().warningView()->message() == QStringLiteral("No Supported Remotes Found."); },
        30000))
        << list().warningView()->message().toStdString();
    EXPECT_EQ(list().headerViewController().remoteSelectorButton()->text(), QStringLiteral("No Remote"));
    EXPECT_EQ(list().listModel()->rowCount(), 0);

    window->showPullRequestsForRepositoryWithUUID(record->uuid());
    ASSERT_TRUE(waitForRows(toolRows));
    EXPECT_EQ(list().headerViewController().remoteSelectorButton()->text(), QStringLiteral("origin"));
    EXPECT_TRUE(list().warningView()->message().isEmpty());
}

// Opening the section, the header picks origin while the list applies its own update; the list
// follows once that update is over and fetches origin's pull requests from the server once.
TEST_F(PullRequestsView, theRemoteThePickerChoosesDuringTheListsUpdateIsListedAfterItAndFetchedOnce)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    EXPECT_EQ(list().selectedRemote()->name(), QStringLiteral("origin"));
    EXPECT_EQ(listLoads(), 1);
}

// A comment typed and not yet added is not closed by the Quit keys without a word: quit asks, and
// Cancel leaves the comment as typed; with nothing typed, nothing is asked.
TEST_F(PullRequestsView, quitAsksBeforeItLosesACommentBeingTyped)
{
    ASSERT_TRUE(showTheTwoOpenPullRequests());
    ASSERT_TRUE(chooseFromRowMenu(rowOf(QStringLiteral("Second change")), QStringLiteral("Add Comment…")));
    auto* comment = shownDialogue<VLServicesPullRequestCommentViewController>();
    ASSERT_TRUE(comment);
    const auto shownQuestion = [] {
        QMessageBox* shown = nullptr;
        pumpMainQueueUntil(
            [&] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
                        shown = box;
                return shown != nullptr;
            },
            2000);
        return shown;
    };
    struct Case {
        const char* typed;
        const char* warning; // none: no question
    };
    const Case cases[] = {
        {"", nullptr},
        {"Looks good, one nit.", "Your comment on pull request #2 is not sent."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        comment->bodyField()->clear();
        QTest::keyClicks(comment->bodyField(), QString::fromUtf8(c.typed));
        quitAskingAboutUnsentText();
        const QPointer<QMessageBox> question = shownQuestion();
        if (!c.warning) {
            EXPECT_TRUE(question.isNull());
            continue;
        }
        ASSERT_TRUE(question);
        EXPECT_EQ(question->text(), QStringLiteral("Quit without sending what you typed?"));
        EXPECT_EQ(question->informativeText(), QString::fromUtf8(c.warning));
        QTest::mouseClick(question->button(QMessageBox::Cancel), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !question || !question->isVisible(); }));
        EXPECT_TRUE(comment->view()->isVisible());
        EXPECT_EQ(comment->bodyText(), QString::fromUtf8(c.typed));
    }
}
