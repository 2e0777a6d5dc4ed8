#include "KDKeychain.h"
#include "KDResponderChain.h"
#include "PrivateSessionBus.h"
#include "ServicesKeyring.h"
#include "ShippedHelpers.h"
#include "TemporaryHTTPGitServer.h"
#include "TemporarySSHAgent.h"
#include "TemporarySSHServer.h"
#include "UserWorkWindowFixture.h"
#include "VLAskpassPromptController.h"
#include "VLAskpassPromptServer.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffChunkHeaderCellView.h"
#include "VLDiffChunkLineNumbersView.h"
#include "VLDiffChunkView.h"
#include "VLDiffItemController.h"
#include "VLDiffItemTableView.h"
#include "VLGitCloneActivity.h"
#include "VLGitCloneActivityManager.h"
#include "VLMainContentViewController.h"
#include "VLRepositoryViewController.h"
#include "VLTransferRepositoryCommands.h"
#include "VLWorkingCopyContainerViewController.h"
#include "VLWorkingCopyFileDetailViewController.h"
#include "VLWorkingCopyFileDiffViewController.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyStatusViewController.h"
#include "VLWorkingCopyViewController.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <optional>
#include <ostream>

namespace {

// How the day reaches the server: http behind basic authentication, the password answered by the
// shipped askpass helper from the keychain or from the user; or ssh with a key the agent holds.
enum class Transport { HTTP, SSH };

void PrintTo(Transport transport, std::ostream* out)
{
    *out << (transport == Transport::HTTP ? "HTTP" : "SSH");
}

const QString Password = QStringLiteral("s3cret");
const QByteArray List = "apples\npears\nplums\ncherries\nfigs\ngrapes\nlemons\nlimes\nmelons\n";

// A day's work against a server the test starts, through the application's windows: clone, stage
// one line of two, commit, push; commit the other line while a colleague pushes a change of it;
// fetch, pull with a change under way, resolve, continue, push; then the merge's steps undone. The
// keychain and the agent are of a private session bus; what git and ssh ask comes through the
// application's prompt server, answered by the test.
class DailyScenario : public UserWorkWindowFixture, public ::testing::WithParamInterface<Transport> {
public:
    static void SetUpTestSuite()
    {
        UserWorkWindowFixture::SetUpTestSuite();
        ShippedHelpers::linkBesideExecutable(QStringLiteral(VELTO_HELPERS_FOLDER));
    }

protected:
    void SetUp() override
    {
        UserWorkWindowFixture::SetUp();
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
        VLAskpassPromptServer::sharedServer().start();
        VLAskpassPromptServer::sharedServer().setPromptHandler(
            [this](const VLAskpassPromptServer::Question& question, VLAskpassPromptServer::Reply reply) {
                reply([&]() -> std::optional<VLAskpassPromptServer::Answer> {
                    return answerPrompt(question.prompt);
                }());
            });
        if (GetParam() == Transport::HTTP)
            startHTTPServer();
        else
            startSSHServer();
        ASSERT_FALSE(HasFatalFailure());
        folders.git({"--git-dir", serverRepository(), "symbolic-ref", "HEAD", "refs/heads/main"});
        folders.makeRepository(QStringLiteral("seed"));
        folders.writeFile(QStringLiteral("seed/list.txt"), List);
        folders.commitAll(QStringLiteral("seed"), QStringLiteral("List"));
        folders.git({"push", "-q", serverRepository(), "main"}, QStringLiteral("seed"));
    }
    void TearDown() override
    {
        VLAskpassPromptServer::sharedServer().setPromptHandler(&VLAskpassPromptController::answerPrompt);
        UserWorkWindowFixture::TearDown();
        if (!m_path.isEmpty())
            qputenv("PATH", m_path);
        stopAgent();
    }

public:
    void startHTTPServer()
    {
        m_http.emplace(QStringLiteral("me"), Password);
        ASSERT_TRUE(m_http->start()) << m_http->error().toStdString();
        m_http->makeRepository(QStringLiteral("shop.git"));
        m_url = m_http->serverURL().replace(QStringLiteral("http://"), QStringLiteral("http://me@")) +
                QStringLiteral("/git/shop.git");
        storePassword(Password);
    }
    void startSSHServer()
    {
        m_ssh.emplace();
        ASSERT_TRUE(m_ssh->start()) << m_ssh->error().toStdString();
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_ssh->clientFolder()) + ':' + m_path);
        m_bareRepository = folders.makeBareRepository(QStringLiteral("shop.git"));
        m_url = m_ssh->urlForPath(m_bareRepository);
        // The user's key, loaded into an agent of the test's own.
        m_agent.emplace();
        ASSERT_TRUE(m_agent->isRunning()) << m_agent->error().toStdString();
        QProcess add;
        add.start(QStringLiteral("ssh-add"), {m_ssh->clientKeyPath()});
        ASSERT_TRUE(add.waitForFinished(30000));
        ASSERT_EQ(add.exitCode(), 0) << add.readAllStandardError().constData();
    }
    void stopAgent() { m_agent.reset(); }

    void storePassword(const QString& password) const
    {
        ASSERT_TRUE(KDKeychain::setInternetPassword(password.toUtf8(), QUrl(m_http->serverURL()),
                                                    QStringLiteral("me"), nullptr));
    }
    void forgetPassword() const
    {
        KDKeychain::removeInternetPassword(QUrl(m_http->serverURL()), QStringLiteral("me"), nullptr);
    }

    // What the user answers when git or ssh asks: the host key is confirmed, a password is the
    // one the test typed, if any.
    std::optional<QString> answerPrompt(const QString& prompt)
    {
        prompts.append(prompt);
        if (prompt.contains(QLatin1String("authenticity of host")) ||
            prompt.contains(QLatin1String("fingerprint")))
            return QStringLiteral("yes");
        return typedPassword;
    }

    QString serverRepository() const
    {
        return m_http ? m_http->repositoryPath(QStringLiteral("shop.git")) : m_bareRepository;
    }
    QString serverHead() const
    {
        return QString::fromLatin1(
            folders.git({"--git-dir", serverRepository(), "rev-parse", "main"}).trimmed());
    }
    RepositoryFingerprint serverFingerprint() const { return RepositoryFingerprint::of(serverRepository()); }

    // File ▸ Clone… in a window of its own, the sheet filled in with the server and the destination.
    QDialog* fillCloneSheet(const QString& destination)
    {
        auto bookmarks = VLMainWindowControllerManager::sharedManager().createWindowController();
        bookmarks->showBookmarks();
        bookmarks->showWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(bookmarks->window()));
        QAction item;
        item.setObjectName(QStringLiteral("cloneRepository:"));
        EXPECT_TRUE(KDResponderChain::validateItem(&item, bookmarks->window()));
        EXPECT_TRUE(KDResponderChain::sendAction(item.objectName(), &item, bookmarks->window()));
        QDialog* sheet = shownDialog();
        if (!sheet)
            return nullptr;
        QTest::keyClicks(sheet->findChild<QLineEdit*>(QStringLiteral("remoteURLField")), m_url);
        auto* field = sheet->findChild<QLineEdit*>(QStringLiteral("destinationField"));
        field->clear();
        QTest::keyClicks(field, folders.path(destination));
        return sheet;
    }
    // Until the clone ended; it finished.
    void waitForTheCloneToFinish()
    {
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] {
                const auto activities = VLGitCloneActivityManager::mainManager().allCloneActivities();
                return !activities.isEmpty() &&
                       activities.first()->status() != VLGitCloneActivityStatus::Active;
            },
            60000));
        EXPECT_EQ(VLGitCloneActivityManager::mainManager().allCloneActivities().first()->status(),
                  VLGitCloneActivityStatus::Finished);
        drainMainQueue();
    }
    // The sheet filled in and sent, until the clone ended.
    void cloneThroughTheWindow(const QString& destination)
    {
        ASSERT_TRUE(fillCloneSheet(destination));
        answer(QStringLiteral("Clone"));
        waitForTheCloneToFinish();
    }
    // A clone of the server made through the window, opened in the main window, its author set.
    void cloneAndOpen()
    {
        cloneThroughTheWindow(QStringLiteral("mine"));
        ASSERT_FALSE(HasFatalFailure());
        openWindow(QStringLiteral("mine"));
        git({"config", "user.name", "Me"});
        git({"config", "user.email", "me@example.com"});
    }

    VLWorkingCopyViewController* workingCopyView()
    {
        VLRepositoryViewController* repositoryView =
            window->mainContentViewController().repositoryViewController();
        repositoryView->showWorkingCopy();
        drainMainQueue();
        return dynamic_cast<VLWorkingCopyViewController*>(repositoryView->detailViewController());
    }

    // Clicks the file in the list, then in the gutter of its unstaged diff the line that goes and,
    // with Shift, the line that comes in its place, then the chunk's Stage Lines.
    void stageLine(const QString& file, const QString& removed, const QString& added)
    {
        VLWorkingCopyViewController* view = workingCopyView();
        ASSERT_TRUE(view);
        VLWorkingCopyContainerViewController* container = view->workingCopyContainerViewController();
        VLWorkingCopyFileListViewController* list =
            container->statusViewController()->fileListViewController();
        QModelIndex row;
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            row = list->model()->indexForIdentifier(QStringLiteral("file:") + file);
            return row.isValid();
        }));
        QTest::mouseClick(list->outlineView()->viewport(), Qt::LeftButton, {},
                          list->outlineView()->visualRect(row.siblingAtColumn(1)).center());
        VLWorkingCopyFileDiffViewController* diff =
            container->fileDetailViewController()->fileDiffViewController();
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            const VLDiffItemController* items = diff->diffItemController();
            return items && !items->isLoading() && items->diff() && items->diff()->totalChunks() == 1 &&
                   diff->tableView()->rowCount() == 3;
        }));
        drainMainQueue();
        auto* cell = qobject_cast<VLDiffChunkContentCellView*>(diff->tableView()->cellWidget(2, 0));
        ASSERT_TRUE(cell);
        const auto& lines = diff->diffItemController()->items()[2]->diffChunk()->lines();
        VLDiffChunkLineNumbersView* gutter = cell->chunkView()->lineNumbersView();
        for (const QString& text : {removed, added}) {
            qsizetype index = -1;
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (lines[i].content() == text)
                    index = i;
            ASSERT_GE(index, 0) << text.toStdString();
            QTest::mouseClick(gutter, Qt::LeftButton, text == added ? Qt::ShiftModifier : Qt::NoModifier,
                              gutter->drawingRectForLineAtIndex(index).center().toPoint());
        }
        auto* header = qobject_cast<VLDiffChunkHeaderCellView*>(diff->tableView()->cellWidget(1, 0));
        ASSERT_TRUE(header);
        QPushButton* stage = nullptr;
        for (QPushButton* button : header->visibleButtons())
            if (button->text() == QLatin1String("Stage Lines"))
                stage = button;
        ASSERT_TRUE(stage);
        QTest::mouseClick(stage, Qt::LeftButton);
        settle();
    }

    VLTransferRepositoryCommands& transfer() const
    {
        return VLTransferRepositoryCommands::forController(controller());
    }

    // The error sheet shown after a command, read and then closed; empty when none comes within the
    // time given.
    QString takeMessage(int timeoutMilliseconds)
    {
        if (!shownDialog(timeoutMilliseconds))
            return {};
        const QString text = textOf(shownDialog());
        answer(QStringLiteral("Close"));
        return text;
    }
    // Repository ▸ Push, its sheet sent; the alert shown after it, if it was to come.
    QString push(bool expectsMessage = false)
    {
        transfer().push();
        answer(QStringLiteral("Push HEAD"));
        settle();
        return takeMessage(expectsMessage ? 30000 : 100);
    }
    // The list with lines replaced.
    static QByteArray changed(const QList<std::pair<QByteArray, QByteArray>>& replacements)
    {
        QByteArray list = List;
        for (const auto& [line, replacement] : replacements)
            list.replace('\n' + line + '\n', '\n' + replacement + '\n');
        return list;
    }
    // A colleague's clone, made with git from what the server has, pushes a change of one line.
    void colleaguePushes(const std::pair<QByteArray, QByteArray>& replacement)
    {
        folders.git({"clone", "-q", serverRepository(), folders.path(QStringLiteral("colleague"))});
        QByteArray list = folders.git({"show", "HEAD:list.txt"}, QStringLiteral("colleague"));
        list.replace('\n' + replacement.first + '\n', '\n' + replacement.second + '\n');
        folders.writeFile(QStringLiteral("colleague/list.txt"), list);
        folders.git({"-c", "user.name=Colleague", "-c", "user.email=colleague@example.com", "commit", "-qam",
                     "Pears!"},
                    QStringLiteral("colleague"));
        folders.git({"push", "-q", "origin", "main"}, QStringLiteral("colleague"));
    }

    // The work tree and index of the newest stash.
    QByteArray stashedTrees() const { return git({"rev-parse", "refs/stash^{tree}", "refs/stash^2^{tree}"}); }

    // Undoes the step named from the Edit menu and expects the repository as it was before it. A
    // step that moves HEAD asks first to stash the change under way, which then waits in a new
    // stash of the same trees until the merge ends. One that takes pushed commits off the branch
    // asks first whether to go on.
    void undoStep(const QString& title, RepositoryFingerprint before, bool asksToStash = false,
                  bool takesPushedCommits = false)
    {
        EXPECT_EQ(undoTitle(), QStringLiteral("Undo ") + title);
        ASSERT_TRUE(edit("undo:"));
        if (takesPushedCommits)
            answer(QStringLiteral("Undo"));
        if (asksToStash)
            answer(QStringLiteral("Stash Changes"));
        settle();
        const QString alert = takeMessage(100);
        EXPECT_TRUE(alert.isEmpty()) << alert.toStdString();
        RepositoryFingerprint undone = fingerprint();
        if (!before.stashes.isEmpty()) {
            EXPECT_EQ(stashedTrees(), m_stashedTrees);
            undone.refs.insert(QStringLiteral("refs/stash"), before.refs.value(QStringLiteral("refs/stash")));
            undone.stashes = before.stashes;
        }
        EXPECT_EQ(undone, before) << before.differences(undone).join(QLatin1Char('\n')).toStdString();
    }
    // The state with the remote's refs where the last push put them, which no undo takes back.
    RepositoryFingerprint withWhatWasPushed(RepositoryFingerprint state) const
    {
        for (const QString& ref :
             {QStringLiteral("refs/remotes/origin/main"), QStringLiteral("refs/remotes/origin/HEAD")})
            state.refs.insert(ref, serverHead());
        return state;
    }
    // Remembers what the newest stash holds, for the undo steps to compare.
    void rememberStashedTrees() { m_stashedTrees = stashedTrees(); }

    // The server goes down, or comes back.
    void stopServer()
    {
        if (m_http)
            m_http->stop();
        else
            m_ssh->stop();
    }
    void resumeServer() { ASSERT_TRUE(m_http ? m_http->resume() : m_ssh->resume()); }
    // The passwords the server refused since last asked; it goes down for a moment, as it writes
    // its log then.
    QStringList newlyRefusedPasswords()
    {
        m_http->stop();
        const QStringList refused = m_http->refusedPasswords();
        EXPECT_TRUE(m_http->resume());
        const QStringList added = refused.mid(m_refusedPasswordsSeen);
        m_refusedPasswordsSeen = int(refused.size());
        return added;
    }
    // Where the server listens, as messages name it.
    QString serverAddress() const
    {
        return QStringLiteral("127.0.0.1 port %1")
            .arg(m_http ? QUrl(m_http->serverURL()).port() : m_ssh->port());
    }
    void writeServerHook(const QByteArray& script) const
    {
        const QString hook = serverRepository() + QStringLiteral("/hooks/pre-receive");
        QFile file(hook);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#!/bin/sh\n" + script);
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    void removeServerHook() const
    {
        QFile::remove(serverRepository() + QStringLiteral("/hooks/pre-receive"));
    }
    bool isHTTP() const { return m_http.has_value(); }
    // The server's repository as the user types it.
    const QString& url() const { return m_url; }

    QStringList prompts;
    std::optional<QString> typedPassword;

private:
    std::optional<TemporaryHTTPGitServer> m_http;
    std::optional<TemporarySSHServer> m_ssh;
    QString m_url;
    QString m_bareRepository;
    QByteArray m_path;
    std::optional<TemporarySSHAgent> m_agent;
    int m_refusedPasswordsSeen = 0;
    QByteArray m_stashedTrees;
};

} // namespace

TEST(DailyScenarioSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("*DailyScenario.*"), &output))
        << output.constData();
}

TEST_P(DailyScenario, aDayOfWorkAgainstAServerThenTheMergeUndoneAndAborted)
{
    cloneAndOpen();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(git({"show", "HEAD:list.txt"}), List);
    // The keychain answers for the password; ssh asks once to trust the new host's key.
    EXPECT_EQ(prompts.size(), GetParam() == Transport::SSH ? 1 : 0) << prompts.join('|').toStdString();

    // Two lines changed, one of them staged from the diff and committed, then pushed.
    write("list.txt", changed({{"pears", "PEARS"}, {"lemons", "LEMONS"}}));
    settle();
    stageLine(QStringLiteral("list.txt"), QStringLiteral("pears"), QStringLiteral("PEARS"));
    EXPECT_EQ(git({"show", ":list.txt"}), changed({{"pears", "PEARS"}})) << "the one line staged";
    workingCopy().commitWithMessage(QStringLiteral("Pears shouted"), 0);
    settle();
    EXPECT_EQ(git({"log", "-1", "--format=%s"}), "Pears shouted\n");
    EXPECT_EQ(push(), QString());
    EXPECT_EQ(serverHead(), hashOf(QStringLiteral("HEAD")));

    // The other line committed but not pushed yet, and a change of another file under way.
    workingCopy().stageEntries({entry("list.txt")});
    settle();
    workingCopy().commitWithMessage(QStringLiteral("Lemons shouted"), 0);
    settle();
    write("README.md", "under way\n");
    settle();

    colleaguePushes({"lemons", "lemons!"});
    transfer().fetchRemote();
    answer(QStringLiteral("Fetch"));
    settle();
    EXPECT_EQ(takeMessage(100), QString());
    EXPECT_EQ(hashOf(QStringLiteral("origin/main")), serverHead());
    const RepositoryFingerprint fetched = fingerprint();

    // The pull keeps the change under way in a stash and stops on the line both changed.
    transfer().pullRemoteBranch();
    answer(QStringLiteral("Pull"));
    answer(QStringLiteral("Stash Changes"));
    settle();
    EXPECT_EQ(takeMessage(100), QString()) << "a pull that stops on a conflict is no failure";
    ASSERT_TRUE(record->workingTree().isMerging()) << "the pull stops at the conflict";
    EXPECT_EQ(record->workingTree().allUnmergedWorkingTreeEntries().size(), 1);
    const RepositoryFingerprint stopped = fingerprint();
    EXPECT_EQ(stopped.operationsInProgress, QStringList{"merge"});
    EXPECT_EQ(stopped.stashes.size(), 1) << "the change under way waits in its stash";
    rememberStashedTrees();

    // Resolved by hand in the file, then marked resolved.
    write("list.txt", changed({{"pears", "PEARS"}, {"lemons", "LEMONS!"}}));
    settle();
    const RepositoryFingerprint edited = fingerprint();
    workingCopy().resolveConflictedEntries({entry(VLGitWorkingTreeEntryCategory::Unmerged, "list.txt")}, 1);
    settle();
    EXPECT_TRUE(record->workingTree().allUnmergedWorkingTreeEntries().isEmpty());
    const RepositoryFingerprint resolved = fingerprint();

    merging().continueMerge();
    settle();
    EXPECT_EQ(takeMessage(100), QString());
    EXPECT_FALSE(record->workingTree().isMerging());
    EXPECT_EQ(git({"rev-list", "--parents", "-1", "HEAD"}).trimmed().split(' ').size(), 3)
        << "a merge commit";
    EXPECT_EQ(git({"show", "HEAD:list.txt"}), changed({{"pears", "PEARS"}, {"lemons", "LEMONS!"}}));
    const RepositoryFingerprint merged = fingerprint();
    EXPECT_EQ(merged.files.value("README.md"), fetched.files.value("README.md"))
        << "the change under way is back";
    EXPECT_TRUE(merged.stashes.isEmpty());

    EXPECT_EQ(push(), QString());
    EXPECT_EQ(serverHead(), hashOf(QStringLiteral("HEAD")));

    // Undone once the user says so (the merge was pushed), the steps of the merge come back with the
    // change under way in a stash again; aborting the merge then puts back the clone as the fetch
    // left it. What was pushed stays.
    undoStep(QStringLiteral("Continue Merge"), withWhatWasPushed(resolved), true, true);
    undoStep(QStringLiteral("Resolve Entries"), withWhatWasPushed(edited));
    merging().abortMerge();
    settle();
    EXPECT_EQ(takeMessage(100), QString());
    const RepositoryFingerprint beforeThePull = withWhatWasPushed(fetched);
    EXPECT_EQ(fingerprint(), beforeThePull)
        << beforeThePull.differences(fingerprint()).join('\n').toStdString();
    EXPECT_EQ(serverHead(), hashOf(QStringLiteral("origin/main"))) << "the server keeps what was pushed";
}

namespace {

// A push of the day that goes wrong, and how the user puts it right: `message` is in what they read.
struct PushTrouble {
    const char* name;
    bool isOfHTTP;
    std::function<void(DailyScenario&)> cause;
    const char* message;
    std::function<void(DailyScenario&)> putRight;
};

const PushTrouble pushTroubles[] = {
    {"ServerDown", false, [](DailyScenario& t) { t.stopServer(); }, "",
     [](DailyScenario& t) { t.resumeServer(); }},
    {"RefusedByTheServersHook", false,
     [](DailyScenario& t) { t.writeServerHook("echo 'refused by policy' >&2\nexit 1\n"); },
     "refused by policy", [](DailyScenario& t) { t.removeServerHook(); }},
    {"WrongPasswordInTheKeychain", true, [](DailyScenario& t) { t.storePassword(QStringLiteral("wrong")); },
     "Authentication failed",
     [](DailyScenario& t) {
         EXPECT_EQ(t.newlyRefusedPasswords(), QStringList{"wrong"}) << "sent once, never again by itself";
         EXPECT_TRUE(t.prompts.isEmpty()) << t.prompts.join('|').toStdString();
         t.storePassword(Password);
     }},
    {"WrongPasswordTyped", true,
     [](DailyScenario& t) {
         t.forgetPassword();
         t.typedPassword = QStringLiteral("wrong");
     },
     "Authentication failed",
     [](DailyScenario& t) {
         EXPECT_EQ(t.newlyRefusedPasswords(), QStringList{"wrong"}) << "sent once, never again by itself";
         EXPECT_EQ(t.prompts.size(), 1) << t.prompts.join('|').toStdString();
         t.typedPassword = Password;
     }},
};

} // namespace

// Each way a push goes wrong in turn: the user reads why, the clone and the server are exactly as
// they were, and once it is put right the same push goes through.
TEST_P(DailyScenario, aPushThatGoesWrongLosesNothingAndGoesThroughOnceRight)
{
    cloneAndOpen();
    ASSERT_FALSE(HasFatalFailure());
    QByteArray edited = List;
    edited.replace("figs", "FIGS");
    write("list.txt", edited);
    settle();
    workingCopy().stageEntries({entry("list.txt")});
    settle();
    workingCopy().commitWithMessage(QStringLiteral("Figs shouted"), 0);
    settle();
    write("notes.txt", "not yet\n");
    settle();

    for (const PushTrouble& trouble : pushTroubles) {
        if (trouble.isOfHTTP && !isHTTP())
            continue;
        SCOPED_TRACE(trouble.name);
        prompts.clear();
        const RepositoryFingerprint clone = fingerprint();
        const RepositoryFingerprint server = serverFingerprint();
        const QString undoBefore = undoTitle();
        trouble.cause(*this);
        ASSERT_FALSE(HasFatalFailure());
        const QString message = push(true);
        // A server that is not there is named by its address.
        const QString expected = *trouble.message ? QString::fromLatin1(trouble.message) : serverAddress();
        EXPECT_TRUE(message.contains(expected)) << message.toStdString();
        EXPECT_EQ(fingerprint(), clone) << clone.differences(fingerprint()).join('\n').toStdString();
        trouble.putRight(*this);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(serverFingerprint(), server)
            << server.differences(serverFingerprint()).join('\n').toStdString();
        EXPECT_EQ(undoTitle(), undoBefore) << "a push that did nothing has nothing to undo";
    }
    EXPECT_EQ(push(), QString());
    EXPECT_EQ(serverHead(), hashOf(QStringLiteral("HEAD")));
}

// What nobody stored is asked once, for the clone dialogue's check, whose answer serves the clone,
// kept in memory only: a password over http, the new host's key over ssh. A wrong password fails
// the check, is never sent again by itself, and the one typed next serves the clone.
TEST_P(DailyScenario, cloningAsksWhatNobodyStoredOnce)
{
    if (isHTTP()) {
        forgetPassword();
        typedPassword = QStringLiteral("wrong");
    }
    QPointer<QDialog> sheet = fillCloneSheet(QStringLiteral("mine"));
    ASSERT_TRUE(sheet);
    QPushButton* clone = nullptr;
    for (QPushButton* button : sheet->findChildren<QPushButton*>())
        if (buttonText(button) == QLatin1String("Clone"))
            clone = button;
    ASSERT_TRUE(clone);

    QTest::mouseClick(clone, Qt::LeftButton);
    if (isHTTP()) {
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] {
                return sheet && textOf(sheet).contains(QLatin1String("Authentication failed")) &&
                       clone->isEnabled();
            },
            60000))
            << (sheet ? textOf(sheet).toStdString() : "the sheet closed");
        EXPECT_EQ(newlyRefusedPasswords(), QStringList{"wrong"});
        EXPECT_EQ(prompts.size(), 1) << prompts.join('|').toStdString();
        typedPassword = Password;
        QTest::mouseClick(clone, Qt::LeftButton);
    }
    waitForTheCloneToFinish();
    EXPECT_EQ(prompts.size(), isHTTP() ? 2 : 1)
        << "once for each check, never for the clone: " << prompts.join('|').toStdString();
    if (isHTTP()) {
        EXPECT_TRUE(newlyRefusedPasswords().isEmpty()) << "the wrong one is never sent again";
    }
    // Opened as the day's clone is, so that its window goes with the test, as its folder does.
    openWindow(QStringLiteral("mine"));
    EXPECT_EQ(git({"log", "-1", "--format=%s"}), "List\n");
}

// What nobody stored is asked once when a remote is added, for the sheet's check, whose answer
// serves the fetch that follows, kept in memory only.
TEST_P(DailyScenario, addingARemoteAsksWhatNobodyStoredOnce)
{
    folders.git({"clone", "-q", serverRepository(), folders.path(QStringLiteral("mine"))});
    openWindow(QStringLiteral("mine"));
    if (isHTTP()) {
        forgetPassword();
        typedPassword = Password;
    }
    QMenu* remotes = window->mainWindow()->findChild<QMenu*>(QStringLiteral("remotesMenu"));
    ASSERT_TRUE(remotes);
    Q_EMIT remotes->aboutToShow();
    QAction* add = remotes->findChild<QAction*>(QStringLiteral("addRemote:"));
    ASSERT_TRUE(add && add->isEnabled());
    add->trigger();
    answer(QStringLiteral("Add Remote"), [&](QDialog* sheet) {
        QTest::keyClicks(sheet->findChild<QLineEdit*>(QStringLiteral("remoteNameField")), "server");
        QTest::keyClicks(sheet->findChild<QLineEdit*>(QStringLiteral("remoteURLField")), url());
    });
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !git({"for-each-ref", "refs/remotes/server/main"}).isEmpty(); }, 60000))
        << "fetched once added";
    settle();
    EXPECT_EQ(prompts.size(), 1) << "once for the check, never for the fetch: "
                                 << prompts.join('|').toStdString();
    EXPECT_EQ(takeMessage(100), QString());
}

// A password the remote's URL holds in the configuration is never shown, and the check of that URL
// left as it is in Edit Connection Settings… reaches the server with it, as git does, asking nobody;
// over ssh only the new host's key is asked.
TEST_P(DailyScenario, anUnchangedURLIsCheckedAsTheConfigurationHoldsIt)
{
    QString configured = url();
    if (isHTTP()) {
        forgetPassword();
        configured.replace(QStringLiteral("http://me@"), QStringLiteral("http://me:") + Password + u'@');
    }
    folders.git({"clone", "-q", serverRepository(), folders.path(QStringLiteral("mine"))});
    folders.git({"remote", "set-url", "origin", configured}, QStringLiteral("mine"));
    openWindow(QStringLiteral("mine"));
    QMenu* remotes = window->mainWindow()->findChild<QMenu*>(QStringLiteral("remotesMenu"));
    ASSERT_TRUE(remotes);
    Q_EMIT remotes->aboutToShow();
    QMenu* origin = remotes->findChild<QMenu*>(QStringLiteral("remoteMenu:origin"));
    ASSERT_TRUE(origin);
    QAction* edit = nullptr;
    for (QAction* item : origin->actions())
        if (item->text() == QStringLiteral("Edit Connection Settings…"))
            edit = item;
    ASSERT_TRUE(edit && edit->isEnabled());
    edit->trigger();
    answer(QStringLiteral("Change"), [&](QDialog* sheet) {
        EXPECT_EQ(sheet->findChild<QLineEdit*>(QStringLiteral("remoteURLField"))->text(), url());
    });
    settle();
    EXPECT_EQ(prompts.size(), isHTTP() ? 0 : 1) << prompts.join('|').toStdString();
    EXPECT_EQ(git({"config", "remote.origin.url"}).trimmed(), configured.toUtf8());
    if (isHTTP()) {
        EXPECT_TRUE(newlyRefusedPasswords().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Transports, DailyScenario, ::testing::Values(Transport::HTTP, Transport::SSH),
                         [](const ::testing::TestParamInfo<Transport>& info) {
                             return std::string(info.param == Transport::HTTP ? "HTTP" : "SSH");
                         });
