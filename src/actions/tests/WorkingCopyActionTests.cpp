/*
 * Runs real checkouts through the working copy action's base class and checks what happens around
 * them: the question about local changes, the stash and its return, the undo lock, the progress
 * and the final error. The fixture hands an action to the repository's controller and pumps the
 * main queue until the completion arrives, while a presenter supplies the user's answers. The
 * checkout itself runs git on a worker thread and posts its outcome back to the main queue. Two
 * tests step aside from this: one drives the step sequencer alone, and one kills a child process
 * to see what had reached the disk.
 */
#include "ActionsTestSupport.h"
#include "GitRunner.h"
#include "MainQueue.h"
#include "MainQueuePump.h"
#include "UserDefaults.h"
#include "VLActiveRepositoryController.h"
#include "VLAppErrors.h"
#include "VLGitActionController.h"
#include "VLGitWorkingCopyAction.h"
#include "VLGitWorkingCopyActivityManager.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QThreadPool>
#include <csignal>

namespace {

// Checks out a branch with the real git, as a checkout action of the working copy would.
class CheckoutAction : public VLGitWorkingCopyAction {
public:
    CheckoutAction(const std::shared_ptr<VLGitRepository>& repository, QString branch)
        : VLGitWorkingCopyAction(repository)
        , m_branch(std::move(branch))
    {
        setActionOptions(7);
        setUpdateAction(qint64(VLGitWorkingCopyUpdateAction::Checkout));
    }
    // Tells a checkout that failed from one that was never begun, as after a cancelled question.
    bool mainRan = false;
    // Called first thing in main, when the stash has been saved but git has not yet started the
    // checkout. The kill test ends its process here.
    std::function<void()> beforeCheckout;

protected:
    void main() override
    {
        mainRan = true;
        if (beforeCheckout)
            beforeCheckout();
        // Announced before git starts; one of the two outcome calls below follows it.
        actionWillPerformMainAction();
        GitRunRequest request;
        // This git's checkout takes no --end-of-options; the "--" marks the name as a revision.
        request.arguments = {QStringLiteral("checkout"), QStringLiteral("-q"), m_branch,
                             QStringLiteral("--")};
        // Read here, before the worker starts, so that the worker needs only its own copy of the
        // request.
        request.workingDirectoryPath = repository()->workingTreeDirectoryURL().toLocalFile();
        // As an operation would: git on a worker, the outcome back on the main queue.
        QThreadPool::globalInstance()->start([this, request] {
            ErrorPtr error;
            // A quiet checkout prints nothing, so success is judged by whether there is a value
            // and not by whether it holds text.
            const bool succeeded = GitRunner::outputOfRun(request, &error).has_value();
            MainQueue::async([this, succeeded, error] {
                if (succeeded)
                    actionDidPerformMainAction();
                else
                    actionDidFailToPerformMainActionWithError(error);
            });
        });
    }

private:
    const QString m_branch;
};

class WorkingCopyActionTest : public ActionsFixture {
protected:
    void SetUp() override
    {
        ActionsFixture::SetUp();
        folders.makeRepository();
        // Starts at the same commit as main, so local changes can be re-applied after the switch
        // without a conflict until a test commits to this branch.
        folders.git({QStringLiteral("branch"), QStringLiteral("other")}, QStringLiteral("repo"));
        // Saving a stash makes a commit, which needs an identity of the repository's own.
        folders.git({QStringLiteral("config"), QStringLiteral("user.name"), QStringLiteral("Test")},
                    QStringLiteral("repo"));
        folders.git(
            {QStringLiteral("config"), QStringLiteral("user.email"), QStringLiteral("test@example.com")},
            QStringLiteral("repo"));
        record = makeRecord(QStringLiteral("repo"));
    }

    // Performs the action through the repository's action controller and waits for its end.
    ErrorPtr perform(const std::shared_ptr<CheckoutAction>& action)
    {
        bool ended = false;
        ErrorPtr result;
        VLGitActionController::sharedControllerForRepository(record)->performAction(
            action, [&](const ErrorPtr& error) {
                ended = true;
                result = error;
            });
        // Once performAction returns, the action has begun or is already over, even though the
        // completion may still have to come through the queue.
        EXPECT_TRUE(action->isExecuting() || action->isFinished());
        EXPECT_TRUE(pumpMainQueueUntil([&] { return ended; }));
        return result;
    }
    QStringList stashMessages() const
    {
        const QString list =
            git({QStringLiteral("stash"), QStringLiteral("list"), QStringLiteral("--format=%gs")});
        // Splitting an empty string would give a list with one empty entry, which would count as a
        // stash.
        return list.isEmpty() ? QStringList() : list.split(QLatin1Char('\n'));
    }
    // The lock is asked of the undo controller that belongs to the repository's active entry,
    // since that is the one an action has to release when it ends, whether it succeeded or not.
    bool isUndoLocked() const
    {
        return VLActiveRepositoryController::sharedController()
            .activeRepositoryForRepository(record)
            ->undoController()
            .isLocked();
    }

    std::shared_ptr<VLGitRepository> record;
};

} // namespace

TEST_F(WorkingCopyActionTest, localChangesAreStashedAroundTheCheckoutAndComeBack)
{
    folders.writeFile(QStringLiteral("repo/README.md"), "changed\n");
    presenter->stashMessage = QStringLiteral("before switching");
    const auto action = std::make_shared<CheckoutAction>(record, QStringLiteral("other"));

    EXPECT_FALSE(perform(action));
    EXPECT_EQ(presenter->stashQuestions, 1);
    EXPECT_TRUE(presenter->offeredReapplying);
    EXPECT_EQ(git({QStringLiteral("branch"), QStringLiteral("--show-current")}), QStringLiteral("other"));
    QFile file(folders.path(QStringLiteral("repo/README.md")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The change followed the switch to the other branch, and the next check shows that no stash
    // entry was left behind.
    EXPECT_EQ(file.readAll(), QByteArray("changed\n"));
    EXPECT_TRUE(stashMessages().isEmpty());
    EXPECT_FALSE(action->isAborted());
    EXPECT_EQ(action->progressValue(), 1.0);
    // The activity registered for the repository must be gone as well, or it would still look
    // busy.
    EXPECT_FALSE(VLGitWorkingCopyActivityManager::sharedManager().currentActivityForRepository(*record));
    // The working copy changed, so stashes, submodules and the status are reloaded afterwards.
    EXPECT_EQ(action->reloadOptions(), 16 | 32 | 64);
    EXPECT_FALSE(isUndoLocked());
}

TEST_F(WorkingCopyActionTest, whenTheChangesCannotComeBackTheyStayInTheStashAndTheUserIsToldWhere)
{
    struct Case {
        const char* name;
        QString branch;
        bool conflictingOtherBranch;
        bool keptInStash;
    };
    // In the first case the checkout succeeds, but the other branch has its own README.md and the
    // stash cannot be re-applied. In the second the branch does not exist, so git fails and the
    // changes return to main, where they fit.
    const Case cases[] = {
        {"re-applying conflicts", QStringLiteral("other"), true, true},
        {"the checkout fails, and they come back", QStringLiteral("missing"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the other branch a different README.md and goes back to main before the local
        // change is made, so that the change is based on main's version.
        if (c.conflictingOtherBranch) {
            folders.git({QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("other")},
                        QStringLiteral("repo"));
            folders.writeFile(QStringLiteral("repo/README.md"), "theirs\n");
            folders.commitAll(QStringLiteral("repo"), QStringLiteral("other side"));
            folders.git({QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("main")},
                        QStringLiteral("repo"));
        }
        folders.writeFile(QStringLiteral("repo/README.md"), "mine\n");
        const auto action = std::make_shared<CheckoutAction>(record, c.branch);

        const ErrorPtr error = perform(action);
        // Both cases end with an error and count as aborted, also the one in which only the
        // re-applying failed.
        ASSERT_TRUE(error);
        EXPECT_TRUE(action->isAborted());
        EXPECT_FALSE(isUndoLocked());
        const QStringList stashes = stashMessages();
        const QString suggestion = error->localizedRecoverySuggestion();
        if (c.keptInStash) {
            ASSERT_EQ(stashes.size(), 1);
            EXPECT_TRUE(stashes.first().contains(QStringLiteral("Velto Auto-Stash: ")));
            // Whatever git puts before the message is cut off by starting at "Velto". The
            // suggestion has to quote the rest and name stash@{0}, so that the user can find the
            // entry.
            EXPECT_TRUE(suggestion.contains(QStringLiteral("\u201c%1\u201d (stash@{0})")
                                                .arg(stashes.first().mid(stashes.first().indexOf(
                                                    QLatin1String("Velto"))))))
                << qPrintable(suggestion);
        } else {
            EXPECT_TRUE(stashes.isEmpty());
            // With the changes back in the folder, a hint about the stash would send the user to
            // an entry that no longer exists.
            EXPECT_FALSE(suggestion.contains(QLatin1String("stash"))) << qPrintable(suggestion);
            QFile file(folders.path(QStringLiteral("repo/README.md")));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray("mine\n"));
        }
        // The order matters: the reset clears conflicts and local changes that could block the
        // switch back to main. The stash is emptied last, so that the next case counts its entries
        // from zero.
        folders.git({QStringLiteral("reset"), QStringLiteral("-q"), QStringLiteral("--hard")},
                    QStringLiteral("repo"));
        folders.git({QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("main")},
                    QStringLiteral("repo"));
        folders.git({QStringLiteral("stash"), QStringLiteral("clear")}, QStringLiteral("repo"));
    }
}

TEST_F(WorkingCopyActionTest, aCancelledQuestionEndsWithTheCancellationErrorAndChangesNothing)
{
    struct Case {
        const char* name;
        bool hasWindow;
    };
    // The second case runs in the same repository without a reset, which works because the first
    // must have left the branch, the file and the stash as they were.
    for (const Case& c : {Case{"the user aborts", true}, Case{"there is no window to ask in", false}}) {
        SCOPED_TRACE(c.name);
        presenter->hasWindow = c.hasWindow;
        presenter->stashResponse = VLGitActionPresenting::Cancelled;
        folders.writeFile(QStringLiteral("repo/README.md"), "changed\n");
        const auto action = std::make_shared<CheckoutAction>(record, QStringLiteral("other"));

        const ErrorPtr error = perform(action);
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->is(QString::fromLatin1(VLApplicationErrorDomain),
                              int(VLApplicationErrorCode::VLApplicationCancellationError)));
        // A cancellation is the user's own choice, so the controller does not count it among the
        // errors to show.
        EXPECT_FALSE(VLGitActionController::isErrorShown(*error));
        EXPECT_TRUE(action->isAborted());
        // The action ended before its main step, so git was never asked to switch.
        EXPECT_FALSE(action->mainRan);
        EXPECT_EQ(git({QStringLiteral("branch"), QStringLiteral("--show-current")}), QStringLiteral("main"));
        EXPECT_TRUE(stashMessages().isEmpty());
        EXPECT_FALSE(isUndoLocked());
    }
}

TEST_F(WorkingCopyActionTest, aCleanWorkingCopyAsksNothingAndStashesNothing)
{
    const auto action = std::make_shared<CheckoutAction>(record, QStringLiteral("other"));
    const ErrorPtr error = perform(action);
    EXPECT_FALSE(error) << qPrintable(error ? error->debugDescription() : QString());
    // The presenter is not asked at all when there is nothing to stash.
    EXPECT_EQ(presenter->stashQuestions, 0);
    EXPECT_TRUE(stashMessages().isEmpty());
    EXPECT_EQ(git({QStringLiteral("branch"), QStringLiteral("--show-current")}), QStringLiteral("other"));
}

TEST(VLActionSequencer, progressCountsStartedStepsAndNeverPassesTheMaximum)
{
    VLActionSequencer sequencer;
    // A sequencer without steps does not count as finished.
    EXPECT_FALSE(sequencer.isFinished());
    int calls = 0;
    sequencer.addActionWithName(QStringLiteral("one"), [&] { ++calls; });
    sequencer.addActionWithName(QStringLiteral("two"), [&] { ++calls; });
    // The progress includes the step that comes next. With two steps it is 0.5 before the first is
    // performed and 1.0 after it; after the second it is held at 1.0 and does not rise to 1.5.
    EXPECT_DOUBLE_EQ(sequencer.currentProgressValue(), 0.5);
    sequencer.performNextAction();
    EXPECT_DOUBLE_EQ(sequencer.currentProgressValue(), 1.0);
    sequencer.performNextAction();
    EXPECT_TRUE(sequencer.isFinished());
    EXPECT_DOUBLE_EQ(sequencer.currentProgressValue(), 1.0);
    // Performing past the end runs nothing: the calls stay at two and the last step remains the
    // current one.
    sequencer.performNextAction();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(sequencer.currentAction()->name, QStringLiteral("two"));
}

// Velto killed as the checkout begins: the note of the stash it saved is on disk already, so that
// the next start can say where the changes are.
TEST_F(WorkingCopyActionTest, aPendingAutoStashIsOnDiskBeforeTheCommandRunsAndSurvivesAKill)
{
    // In this style the child starts the test program anew instead of continuing a fork of a
    // process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    folders.writeFile(QStringLiteral("repo/README.md"), "changed\n");
    // The child runs the test again from its start: it writes its settings where this process reads.
    constexpr char variable[] = "VELTO_TEST_KILLED_DEFAULTS";
    // Only the parent finds the variable unset and picks the path. The child inherits it and so
    // writes to the parent's file, not to one in its own store directory, which it deletes.
    if (!qEnvironmentVariableIsSet(variable))
        qputenv(variable, QFile::encodeName(storeDirectory() + QStringLiteral("/killed.conf")));
    const QString defaults = QFile::decodeName(qgetenv(variable));
    // The block runs in the child alone. Its storage is redirected before the action exists, and
    // the exit with 0 makes the test fail if the hook never kills the process.
    EXPECT_EXIT(
        {
            UserDefaults::standardUserDefaults().resetStorage(defaults);
            const auto action = std::make_shared<CheckoutAction>(record, QStringLiteral("other"));
            action->setAutoStashAnswer(VLGitAutoStashAnswer{true, QStringLiteral("before switching"), true});
            action->beforeCheckout = [this] {
                // Nothing of the child's own is left behind.
                QDir(folders.path(QString())).removeRecursively();
                // Removed by hand because a killed process runs no destructors that would clean up
                // its temporary folders.
                QDir(storeDirectory()).removeRecursively();
                // This signal cannot be caught, so nothing can be flushed afterwards: what the
                // parent reads next had been written before the checkout.
                std::raise(SIGKILL);
            };
            perform(action);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // Cleared so that a repeated run in this process picks a new path instead of reading the old
    // file.
    qunsetenv(variable);
    QSettings written(defaults, QSettings::IniFormat);
    QStringList notes;
    for (const QString& key : written.allKeys())
        if (key.startsWith(QLatin1String("VLPendingAutoStashes/")))
            notes.append(written.value(key).toString());
    // Exactly one note is expected, for the one stash the child saved; on failure the message
    // lists the keys found.
    ASSERT_EQ(notes.size(), 1) << written.allKeys().join(' ').toStdString();
    // The note has to be a full 40-digit commit hash. A position such as stash@{0} would point to
    // another entry as soon as a newer stash is saved.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(notes.first()).hasMatch())
        << notes.first().toStdString();
}
