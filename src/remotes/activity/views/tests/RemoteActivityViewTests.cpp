/*
 * Checks the remote activity page through its widgets: rows, progress bars, tool tips, buttons,
 * the search field and the detail text. Runs get into the log in two ways, either as real git
 * operations performed by an action controller and recorded by the queue's observer, or written
 * straight into the manager under a chosen identifier. Tests that change the log pump or drain the
 * main queue before they read the rows, because the page reloads from there. Several tests open a
 * second manager and page on the same object context to see what a later start of the program
 * would show.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLAutocompleteWindowController.h"
#include "VLBookmark.h"
#include "VLBookmarkManager.h"
#include "VLGeneralViewStyles.h"
#include "VLGitActionController.h"
#include "VLGitFetchAction.h"
#include "VLGitPullAction.h"
#include "VLGitPullOperation.h"
#include "VLGitPushAction.h"
#include "VLGitPushOperation.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemote.h"
#include "VLGitRemoteActivityManager.h"
#include "VLGitRemoteActivityRecorder.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryQueue.h"
#include "VLRemoteActivitySearchScopeConfiguration.h"
#include "VLRemoteActivityViewController.h"
#include "VLSearchController.h"
#include "VLViewStyles.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

namespace {

// The activity list of a log fed by a real repository queue: a clone of a bare remote whose
// uploads can be held back, as a slow server's are.
class RemoteActivityView : public ModelFixture {
protected:
    // Builds everything in dependency order: the managers and the observer before any operation,
    // the remote before its clone, the reload before the page. A test therefore begins with an
    // empty list and a record that already knows its remote "origin".
    void SetUp() override
    {
        ModelFixture::SetUp();
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        manager = std::make_unique<VLGitRemoteActivityManager>(ManagedObjectContext::mainContext());
        // The recorder is given a reference to the manager, so the observer has to be cleared
        // before the manager is destroyed; TearDown does that.
        VLGitRepositoryQueue::setRemoteOperationObserver(
            std::make_shared<VLGitRemoteActivityRecorder>(*manager));
        remote = folders.makeBareRepository();
        folders.makeRepository(QStringLiteral("seed"));
        // The seed's main is pushed before the clone is made, so the clone starts with a branch
        // and a commit rather than empty.
        folders.git({"push", "-q", QUrl::fromLocalFile(remote).toString(), "main"}, "seed");
        folders.git({"clone", "-q", QUrl::fromLocalFile(remote).toString(), "repo"});
        record = makeRecord("repo");
        controller = VLGitActionController::actionControllerWithRepository(record);
        bool done = false;
        // The reload reads the clone's remotes into the record. The helpers dereference
        // remoteForName("origin") without a check, so they depend on it having completed.
        controller->performReloadActionWithOptions(VLGitReloadRepositoryOptionsAll,
                                                   [&](const ErrorPtr&) { done = true; });
        // Waiting here also keeps the local flag alive until the callback has written to it.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }));
        view = std::make_unique<VLRemoteActivityViewController>(*manager);
        // Some tests compare column widths with the text in them, so the page has a fixed size
        // before it is shown.
        view->view()->resize(700, 400);
        view->view()->show();
        // The search field the activity window puts above the page.
        searchField = std::make_unique<QLineEdit>();
        searchField->show();
        search = std::make_unique<VLSearchController>();
        search->setSearchField(searchField.get());
        view->setSearchController(search.get());
        // Gives the field the page's filters. The repository filter is the active one from here
        // on, until a test selects another.
        search->activateSearchScopeConfiguration(view->searchScopeConfiguration());
    }

    // Takes things down against the order of SetUp. The page and the recorder both refer to the
    // manager, so the page is destroyed and the observer cleared before the manager goes, and the
    // base fixture, which the rest was built on, comes last.
    void TearDown() override
    {
        search.reset();
        searchField.reset();
        view.reset();
        VLGitRepositoryQueue::setRemoteOperationObserver(nullptr);
        manager.reset();
        ModelFixture::TearDown();
    }

    // Makes a fetch in "repo" hang. Git starts the program named by remote.origin.uploadpack to
    // serve a fetch, and this one writes a line to its error output and sleeps 30 seconds before
    // it hands over to the real git-upload-pack. That leaves a test time to see the run in
    // progress and to cancel it.
    void holdUploads()
    {
        const QString wrapper = folders.path("slow-upload-pack");
        QFile file(wrapper);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho 'Waiting for the server' >&2\nsleep 30\nexec git-upload-pack \"$@\"\n");
        // QFile buffers its writes, so the script has to be closed before git can run it whole.
        file.close();
        // Git executes the wrapper as a program, which fails without the owner's execute
        // permission.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The setting is written to the configuration of this one clone, so fetches in other
        // clones of the same remote are not held back.
        folders.git({"config", "remote.origin.uploadpack", wrapper}, "repo");
    }

    // Performs a real fetch and returns at once. The flag is written when the fetch ends, so the
    // caller's variable must live until then; the tests that use it wait for the flag before they
    // return.
    void startFetch(bool& done)
    {
        const auto action = std::make_shared<VLGitFetchAction>(
            record, VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin")), 0);
        controller->performAction(action, [&done](const ErrorPtr&) { done = true; });
    }

    // The list as the user reads it, top to bottom, one "title|repository" string for each row,
    // such as "Fetching origin|repo". Comparing the whole list checks the number and the order of
    // the rows as well as their text.
    QStringList rows() const
    {
        QStringList rows;
        for (int row = 0; row < view->activityList()->topLevelItemCount(); ++row)
            rows.append(view->activityList()->topLevelItem(row)->text(0) + u'|' +
                        view->activityList()->topLevelItem(row)->text(1));
        return rows;
    }

    // Looks the button up by its object name; a name the page does not use gives null, which the
    // callers do not check for.
    QPushButton* button(const char* name) const { return view->view()->findChild<QPushButton*>(name); }

    // The first row with exactly this title, or null. A title changes with the state of its run,
    // "Fetching origin" becoming "Fetched origin", so tests look the row up again after a run ends
    // instead of keeping the pointer.
    QTreeWidgetItem* rowTitled(const QString& title) const
    {
        for (int row = 0; row < view->activityList()->topLevelItemCount(); ++row)
            if (view->activityList()->topLevelItem(row)->text(0) == title)
                return view->activityList()->topLevelItem(row);
        return nullptr;
    }

    // Column 3 is the page's progress column, whose constant is private to it. The result is null
    // when the cell holds no widget, which is how the tests recognise a run that has ended.
    QProgressBar* barOf(QTreeWidgetItem* row) const
    {
        return qobject_cast<QProgressBar*>(view->activityList()->itemWidget(row, 3));
    }

    // Writes an active run on "origin" straight into the log, with no git process behind it. The
    // identifier is what later calls use to finish that run or to update its progress, so it must
    // differ between the runs of a test. An empty refSpec leaves the title with the remote alone.
    void startRun(const QString& identifier, VLGitRemoteOperationType type, const QString& refSpec = {})
    {
        manager->createOrUpdateRemoteActivityWithRemoteActivityInfo(
            VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier(
                identifier, record->remoteForName("origin")->objectID(), type, refSpec));
    }

    // Members are destroyed in reverse order, which agrees with TearDown: the search controller,
    // the field, the page, then the manager the page refers to.
    std::unique_ptr<VLGitRemoteActivityManager> manager;
    std::unique_ptr<VLRemoteActivityViewController> view;
    std::unique_ptr<QLineEdit> searchField;
    std::unique_ptr<VLSearchController> search;
    QString remote;
    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLGitActionController> controller;
};

} // namespace

// Follows one real fetch from start to cancellation to removal, checking the buttons and the files
// git leaves behind on the way.
TEST_F(RemoteActivityView, listsAHeldFetchWhichCancelEndsWithoutALockAndClearRemovesTheEndedRuns)
{
    holdUploads();
    bool done = false;
    startFetch(done);
    // The wrapper keeps the fetch from completing, so the running title stays long enough to be
    // seen.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rows() == QStringList{"Fetching origin|repo"}; }, 30000))
        << rows().join(u'\n').toStdString();
    // Cancel acts on the selected runs, so the row has to be selected before the button is checked
    // and clicked.
    view->activityList()->topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(button("cancelActivityButton")->isEnabled());
    EXPECT_FALSE(button("clearActivitiesButton")->isEnabled()) << "nothing has ended";

    QTest::mouseClick(button("cancelActivityButton"), Qt::LeftButton);
    // Both conditions are awaited together: the flag says the action has completed, the row says
    // the log has recorded how. Either one alone would let the checks below run too early.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return done && rows() == QStringList{"Fetching origin cancelled|repo"}; }, 30000))
        << rows().join(u'\n').toStdString();
    // A lock file left behind would make later git commands in this repository fail.
    EXPECT_TRUE(QDir(folders.path("repo/.git")).entryList({"*.lock"}).isEmpty());
    // Git collects an incoming pack under a temporary name in this folder, so a leftover would
    // mean the cancelled fetch did not tidy up.
    EXPECT_TRUE(QDir(folders.path("repo/.git/objects/pack")).entryList({"tmp_*"}).isEmpty());

    QTest::mouseClick(button("clearActivitiesButton"), Qt::LeftButton);
    // Read straight after the click, with no pumping, so the rows have to be gone by the time the
    // click returns.
    EXPECT_TRUE(rows().isEmpty());
}

// Drives one run by hand through three outputs: a first text, a longer one that begins with it,
// and one that does not.
TEST_F(RemoteActivityView, theDetailFollowsTheRunsOutputAppendingWhatGrewAndReplacingWhatWasRedrawn)
{
    const QString identifier = QStringLiteral("RUN-1");
    manager->createOrUpdateRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier(
            identifier, record->remoteForName("origin")->objectID(), VLGitRemoteOperationType::Push, "main"));
    // Brings the new run into the list; without a row there would be nothing to select.
    drainMainQueue();
    ASSERT_EQ(rows(), QStringList{"Pushing origin main|repo"});
    view->activityList()->topLevelItem(0)->setSelected(true);
    QDateTime now = QDateTime::currentDateTimeUtc();
    // The manager reads the time from this function, and the helper below moves it on one second
    // for every update. The updates are thus a second apart for the manager, however fast the test
    // runs.
    manager->setClock([&now] { return now; });
    const auto progress = [&](const QString& output) {
        VLProgress value;
        value.setOutput(output);
        now = now.addSecs(1);
        manager->updateProgress(value, identifier);
    };
    progress("Writing objects:  10%");
    EXPECT_EQ(view->detailView()->toPlainText(), "Writing objects:  10%");
    // If new text were inserted through the view's own cursor, the cursor would end up after it.
    // Putting it at the start first lets the position check below notice that.
    view->detailView()->moveCursor(QTextCursor::Start);
    progress("Writing objects:  10%\nremote: done");
    EXPECT_EQ(view->detailView()->toPlainText(), "Writing objects:  10%\nremote: done");
    EXPECT_EQ(view->detailView()->textCursor().position(), 0) << "appended, so the reader's place stays";
    // This shares the first 17 characters, "Writing objects: ", with the text shown, then has a 1
    // where that had a space. It is no continuation of the old text, so the detail must be
    // replaced rather than extended.
    progress("Writing objects: 100%");
    EXPECT_EQ(view->detailView()->toPlainText(), "Writing objects: 100%") << "the meter was redrawn";

    // Ends the run under the same identifier, so the existing row changes its title and no second
    // row appears.
    manager->finishRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::errorRemoteActivityInfoWithIdentifier(
            identifier, "! [rejected] main -> main (fetch first)",
            Error::make(QStringLiteral("VLGitErrorDomain"), 12, {})));
    drainMainQueue();
    EXPECT_EQ(rows(), QStringList{"Pushing origin main failed|repo"});
}

// Sets up three runs in two repositories, one finished, one failed and one in progress, then
// narrows the list by either filter and finally acts on selections that mix running and ended
// runs.
TEST_F(RemoteActivityView, searchFindsRunsByRepositoryOrOutputAndDeleteCancelsRunningRunsAndRemovesEndedOnes)
{
    folders.git({"clone", "-q", QUrl::fromLocalFile(remote).toString(), "second"});
    const auto second = makeRecord("second");
    bool reloaded = false;
    VLGitActionController::actionControllerWithRepository(second)->performReloadActionWithOptions(
        VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { reloaded = true; });
    // The remote of the second repository is dereferenced below, which needs this reload to have
    // loaded it.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
    manager->createOrUpdateRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier(
            "PUSH", record->remoteForName("origin")->objectID(), VLGitRemoteOperationType::Push, "main"));
    manager->finishRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::finishedRemoteActivityInfoWithIdentifier(
            "PUSH", "   1234567..89abcde  main -> main"));
    manager->createOrUpdateRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier(
            "SECOND", second->remoteForName("origin")->objectID(), VLGitRemoteOperationType::Fetch, {}));
    manager->finishRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::errorRemoteActivityInfoWithIdentifier(
            "SECOND", "fatal: Could not read from remote repository.",
            Error::make(QStringLiteral("VLGitErrorDomain"), 1101, {})));
    // Held back only now, just before the fetch that has to stay in progress for the rest of the
    // test.
    holdUploads();
    bool done = false;
    startFetch(done);
    // Newest first, so the reverse of the order in which the runs were made above. Later steps
    // rely on these positions: row 0 is running, row 1 failed and row 2 finished.
    const QStringList all{"Fetching origin|repo", "Fetching origin failed|second", "Pushed origin main|repo"};
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rows() == all; }, 30000)) << rows().join(u'\n').toStdString();

    // By repository (the field's first filter): the suggestions are the log's repositories, each
    // once; an accepted one keeps its runs, a typed name the runs of the repositories it matches.
    const auto type = [&](const QString& text) {
        // Replaces the text through key events, as a user would, so the field's completion reacts
        // as well. Each call starts from an emptied field, and an empty text simply leaves it so.
        searchField->setFocus();
        searchField->selectAll();
        QTest::keyClick(searchField.get(), Qt::Key_Backspace);
        QTest::keyClicks(searchField.get(), text);
    };
    EXPECT_EQ(searchField->placeholderText(), "Filter by Repository");
    // The letter e occurs in both "repo" and "second", so both are suggested.
    type("e");
    VLAutocompleteWindowController& popup = search->autocompleteWindowController();
    ASSERT_TRUE(popup.isVisible());
    QStringList suggestions;
    for (int row = 0; row < popup.tableView()->count(); ++row)
        suggestions.append(popup.tableView()->item(row)->text());
    // The first entry is the heading of the group, and the repositories follow it. Only the first
    // three entries are compared, so whatever the popup lists after them does not matter here.
    EXPECT_EQ(suggestions.mid(0, 3), (QStringList{"Repositories", "repo", "second"}))
        << suggestions.join(" | ").toStdString();
    EXPECT_FALSE(popup.tableView()->item(int(suggestions.indexOf("second")))->icon().isNull())
        << "a repository row shows a bookmark";
    // Return accepts the current row of the popup, whose text then replaces the typed letter in
    // the field.
    popup.tableView()->setCurrentRow(int(suggestions.indexOf("second")));
    QTest::keyClick(searchField.get(), Qt::Key_Return);
    EXPECT_EQ(searchField->text(), "second");
    EXPECT_EQ(rows(), QStringList{"Fetching origin failed|second"});
    // The letters r, p, o occur in this order in "repo" but not in "second", so the two runs of
    // "repo" stay. Escape keeps the typed text as the search instead of taking a suggestion.
    type("rpo");
    QTest::keyClick(searchField.get(), Qt::Key_Escape);
    EXPECT_EQ(rows(), (QStringList{"Fetching origin|repo", "Pushed origin main|repo"}));

    // By output, the field's other filter.
    const auto output = view->searchScopeConfiguration()->searchScope().filterWithName(
        QString::fromLatin1(VLRemoteActivitySearchFilterOutput));
    ASSERT_TRUE(output);
    // Switches the field from repository names to output; the texts typed from here on are looked
    // for in what the runs printed.
    search->selectFilter(*output);
    // Lets pending events be handled before the placeholder is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(searchField->placeholderText(), "Search in Output");
    // The first two texts differ in case from the logged output, "89ABCDE" against "89abcde" and
    // "could" against "Could", so they match only if case is ignored. The third occurs in no
    // output and must empty the list.
    const struct {
        const char* text;
        QStringList rows;
    } outputs[] = {
        {"1234567..89ABCDE", {"Pushed origin main|repo"}},
        {"could not read", {"Fetching origin failed|second"}},
        {"nothing like it", {}},
    };
    for (const auto& c : outputs) {
        type(QString::fromLatin1(c.text));
        QTest::keyClick(searchField.get(), Qt::Key_Escape);
        EXPECT_EQ(rows(), c.rows) << c.text;
    }
    type("");
    EXPECT_EQ(rows(), all) << "an emptied field ends the search";

    // Row 0 is the running fetch. With it alone selected there is nothing that Remove could take
    // off the log.
    view->activityList()->topLevelItem(0)->setSelected(true);
    EXPECT_FALSE(button("removeActivitiesButton")->isEnabled()) << "a running run stays in the log";
    // Adds the finished push to the selection. One ended run among the selected is enough to
    // enable Remove.
    view->activityList()->topLevelItem(2)->setSelected(true);
    EXPECT_TRUE(button("removeActivitiesButton")->isEnabled());
    view->activityList()->setFocus();
    // One key press treats the two selected rows differently: the running fetch is cancelled and
    // stays listed as cancelled, while the finished push disappears. The failed run in between is
    // not selected and must survive.
    QTest::keyClick(view->activityList(), Qt::Key_Delete);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            return done &&
                   rows() == QStringList{"Fetching origin cancelled|repo", "Fetching origin failed|second"};
        },
        30000))
        << rows().join(u'\n').toStdString();
    EXPECT_TRUE(QDir(folders.path("repo/.git")).entryList({"*.lock"}).isEmpty());

    // The rows selected before must not be part of the next removal.
    view->activityList()->clearSelection();
    rowTitled("Fetching origin failed")->setSelected(true);
    QTest::mouseClick(button("removeActivitiesButton"), Qt::LeftButton);
    EXPECT_EQ(rows(), QStringList{"Fetching origin cancelled|repo"});
    // Asks the manager too, since a run that was merely hidden from the list would still be
    // counted here.
    EXPECT_EQ(manager->remoteActivitiesCount(), 1);
}

// What each kind of run shows: its row's date (or "In Progress…" and a bar while it runs), how an
// ended run ended, a failed row standing out, and the detail's text when the run has no output of
// its own.
TEST_F(RemoteActivityView, eachRunShowsItsStateInItsRowAndTheDetailStandsInForMissingOutput)
{
    // Six runs follow, each left in a different state or with different texts, and the table
    // further down holds what the page should show for each. The identifiers name the intended
    // state.
    startRun("RUNNING", VLGitRemoteOperationType::Fetch);
    startRun("FINISHED", VLGitRemoteOperationType::Push, "main");
    // Finished without output, so the detail has to fall back to the word "Finished".
    manager->finishRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::finishedRemoteActivityInfoWithIdentifier("FINISHED", {}));
    startRun("CANCELLED", VLGitRemoteOperationType::Pull);
    manager->finishRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::cancelledRemoteActivityInfoWithIdentifier("CANCELLED"));
    startRun("FAILED", VLGitRemoteOperationType::Push, "topic");
    // Neither output nor an error object is given, which leaves the detail nothing to show but
    // "Error".
    manager->finishRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::errorRemoteActivityInfoWithIdentifier("FAILED", {}, nullptr));
    // A pull is given the remote branch's full ref name.
    startRun("STOPPED", VLGitRemoteOperationType::Pull, "refs/heads/main");
    auto stopped = VLGitRemoteActivityInfo::errorRemoteActivityInfoWithIdentifier(
        "STOPPED", QStringLiteral("CONFLICT (content): Merge conflict in a.txt"),
        Error::make(
            QStringLiteral("Test"), 1,
            {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("Merging Failed")},
             {QString::fromLatin1(ErrorFailureReasonKey), QStringLiteral("Resolve the conflicts.")}}));
    // The info is made as an error and then given the status Stopped. The status decides the
    // outcome on the page: the row reads as stopped on conflicts and does not get the background
    // of a failed one.
    stopped.status = VLGitRemoteActivityStatus::Stopped;
    manager->finishRemoteActivityWithRemoteActivityInfo(stopped);
    // A push cut off mid-transfer says what to do after its reason, as its alert does.
    startRun("CUT", VLGitRemoteOperationType::Push, "newwork");
    manager->finishRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::errorRemoteActivityInfoWithIdentifier(
            "CUT", QStringLiteral("fatal: the remote end hung up unexpectedly"),
            Error::make(
                QStringLiteral("Test"), 2,
                {{QString::fromLatin1(ErrorDescriptionKey),
                  QStringLiteral("Synchronization With Remote Failed")},
                 {QString::fromLatin1(ErrorFailureReasonKey), QStringLiteral("The connection broke.")},
                 {QString::fromLatin1(ErrorRecoverySuggestionKey),
                  QStringLiteral("Fetch to see what it has.")}})));
    // One drain is enough for all the runs above, as nothing reads the page in between.
    drainMainQueue();
    // Taken from the style itself, so a changed colour does not break the comparison.
    const QColor failedBackground = VLViewStyles::general().warningBackgroundColor;
    // The expected cells and detail by title. A null toolTip means that the tip equals the title;
    // it differs for the stopped pull, whose title shortens "refs/heads/main" to "main". The
    // details show a further difference: the stopped pull gives the reason of its error but not
    // its description "Merging Failed", while the failed push gives description, reason and
    // suggestion.
    const struct {
        const char* title;
        bool running;
        bool failed;
        const char* status;
        const char* detail;
        const char* toolTip = nullptr;
    } cases[] = {
        {"Fetching origin", true, false, "", "Loading..."},
        {"Pushed origin main", false, false, "Finished", "Finished"},
        {"Pulling origin cancelled", false, false, "Cancelled", "Pulling origin cancelled"},
        {"Pushing origin topic failed", false, true, "Failed", "Error"},
        {"Pulling origin main stopped on conflicts", false, false, "Stopped",
         "CONFLICT (content): Merge conflict in a.txt\nResolve the conflicts.",
         "Pulling origin refs/heads/main stopped on conflicts"},
        {"Pushing origin newwork failed", false, true, "Failed",
         "fatal: the remote end hung up unexpectedly\nSynchronization With Remote Failed\nThe connection "
         "broke.\nFetch to see what it has."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        QTreeWidgetItem* row = rowTitled(QString::fromUtf8(c.title));
        ASSERT_TRUE(row) << rows().join(u'\n').toStdString();
        // Comparing two truth values checks both directions: the running row must say this, and an
        // ended row must not.
        EXPECT_EQ(row->text(2) == "In Progress…", c.running) << row->text(2).toStdString();
        EXPECT_GE(view->activityList()->header()->sectionSize(2),
                  view->activityList()->fontMetrics().horizontalAdvance(row->text(2)))
            << "the start shows whole";
        // The same in both directions for the bar: present while the run goes on, absent once it
        // has ended.
        EXPECT_EQ(barOf(row) != nullptr, c.running);
        EXPECT_EQ(row->text(4), QString::fromUtf8(c.status));
        EXPECT_EQ(row->toolTip(0), QString::fromUtf8(c.toolTip ? c.toolTip : c.title))
            << "a title cut to its column reads whole in its tool tip, the refspec as git was given it";
        // An ended run that did not fail must not have the warning colour either.
        EXPECT_EQ(row->background(0).color() == failedBackground, c.failed);
        // With the other rows deselected first, the detail belongs to this row alone.
        view->activityList()->clearSelection();
        row->setSelected(true);
        EXPECT_EQ(view->detailView()->toPlainText(), QString::fromUtf8(c.detail));
    }
}

// Runs still going when Velto was killed are left active in the store; the next start reads them
// as interrupted, not cancelled (nobody cancelled them), and a push says the remote may have it.
TEST_F(RemoteActivityView, runsLeftRunningWhenVeltoStoppedReadAsInterruptedAtTheNextStart)
{
    // None of the three is finished, so they remain active in the object context.
    startRun("PUSH", VLGitRemoteOperationType::Push, "main");
    startRun("FETCH", VLGitRemoteOperationType::Fetch);
    startRun("PULL", VLGitRemoteOperationType::Pull, "refs/heads/main");
    drainMainQueue();

    // A second manager on the same context plays the next start: it has none of the first
    // manager's own state, only the runs kept in the context.
    VLGitRemoteActivityManager nextStart(ManagedObjectContext::mainContext());
    // Marks the runs still active as interrupted. It comes before the page is made, so the page's
    // first list already shows them that way.
    nextStart.interruptRunsOfAnEarlierLaunch();
    VLRemoteActivityViewController nextView(nextStart);
    nextView.view()->resize(700, 400);
    nextView.view()->show();
    drainMainQueue();
    const struct {
        const char* title;
        const char* detail;
    } cases[] = {
        {"Pushing origin main interrupted",
         "Velto stopped while this push was running, so how it ended is not known. The remote may have taken "
         "the push: fetch to see what it has before pushing again."},
        {"Fetching origin interrupted", "Velto stopped while this fetch was running, so how it ended is not "
                                        "known. Fetch again to bring whatever is missing."},
        {"Pulling origin main interrupted",
         "Velto stopped while this pull was running, so how it ended is not "
         "known. Look at the branch and the working copy before pulling again."},
    };
    QTreeWidget* list = nextView.activityList();
    // Asserted rather than expected, so a wrong count ends the test before the rows are examined
    // one by one.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        QTreeWidgetItem* row = nullptr;
        // Searched by title, as the runs were started moments apart and their order is not what
        // this test is about.
        for (int index = 0; index < list->topLevelItemCount(); ++index)
            if (list->topLevelItem(index)->text(0) == QString::fromUtf8(c.title))
                row = list->topLevelItem(index);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->text(4), "Interrupted");
        list->clearSelection();
        row->setSelected(true);
        EXPECT_EQ(nextView.detailView()->toPlainText(), QString::fromUtf8(c.detail));
    }
    // A run still counted as active would show as in progress for good, since no process is left
    // to end it.
    EXPECT_TRUE(nextStart.allActiveRemoteActivities().isEmpty()) << "none is left running";
}

// Automatic fetches that failed the same way read as one row that says how often and since when.
TEST_F(RemoteActivityView, automaticFetchesThatFailedTheSameWayReadAsOneRowSayingHowOften)
{
    // One error shared by all three runs: the same domain, code and texts are what makes the
    // failures alike.
    const auto down = Error::make(
        QStringLiteral("Test"), 3,
        {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("Synchronization With Remote Failed")},
         {QString::fromLatin1(ErrorFailureReasonKey), QStringLiteral("The server did not answer.")}});
    // Three complete runs, started and failed one after the other. Each has its own identifier, so
    // folding them into one row is the log's doing and not a repeated update of the same run.
    for (const QString& identifier :
         {QStringLiteral("FIRST"), QStringLiteral("SECOND"), QStringLiteral("THIRD")}) {
        auto started = VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier(
            identifier, record->remoteForName("origin")->objectID(), VLGitRemoteOperationType::Fetch, {});
        // Marks the run as started by the program rather than the user; the factory function takes
        // no argument for it.
        started.isUnattended = true;
        manager->createOrUpdateRemoteActivityWithRemoteActivityInfo(started);
        // The output carries the length of the identifier: "after 5 ms" for FIRST, "after 6 ms"
        // for SECOND and "after 5 ms" for THIRD. The runs are thus counted as failing the same way
        // although what git printed is not identical.
        manager->finishRemoteActivityWithRemoteActivityInfo(
            VLGitRemoteActivityInfo::errorRemoteActivityInfoWithIdentifier(
                identifier, QStringLiteral("fatal: unable to access: after %1 ms").arg(identifier.size()),
                down));
    }
    drainMainQueue();
    EXPECT_EQ(rows(), QStringList{"Fetching origin failed|repo"});
    QTreeWidgetItem* row = rowTitled("Fetching origin failed");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(4), "Failed 3 times");
    EXPECT_GE(view->activityList()->header()->sectionSize(4),
              view->activityList()->fontMetrics().horizontalAdvance(row->text(4)))
        << "the count shows whole";
    row->setSelected(true);
    const QString detail = view->detailView()->toPlainText();
    // Only the beginning is compared, because the dates that follow depend on when the test runs.
    EXPECT_TRUE(detail.startsWith("Automatic runs failed this way 3 times, from ")) << detail.toStdString();
    // The output of the last run, THIRD, has five letters' worth of milliseconds; the text of
    // SECOND, with 6, must not be what is kept.
    EXPECT_TRUE(
        detail.contains("fatal: unable to access: after 5 ms\nSynchronization With Remote Failed\nThe "
                        "server did not answer."))
        << "the last try's words: " << detail.toStdString();
}

// One list, newest first, whatever each run's state: a run that failed an hour ago stays below the
// runs made since.
TEST_F(RemoteActivityView, listsTheRunsNewestFirstWhateverTheirState)
{
    startRun("FAILED", VLGitRemoteOperationType::Push, "topic");
    manager->finishRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::errorRemoteActivityInfoWithIdentifier("FAILED", {}, nullptr));
    startRun("FINISHED", VLGitRemoteOperationType::Push, "main");
    manager->finishRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::finishedRemoteActivityInfoWithIdentifier("FINISHED", {}));
    startRun("RUNNING", VLGitRemoteOperationType::Fetch);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The runs were created within moments of each other, so their dates are set by hand to give a
    // clear order: an hour ago, a minute ago and now.
    manager->remoteActivityWithIdentifier("FAILED")->setCreationDate(now.addSecs(-3600));
    manager->remoteActivityWithIdentifier("FINISHED")->setCreationDate(now.addSecs(-60));
    manager->remoteActivityWithIdentifier("RUNNING")->setCreationDate(now);
    // A later run of the log reloads the page.
    startRun("PULLED", VLGitRemoteOperationType::Pull);
    // Recorded last but dated 30 seconds ago, so it belongs between the running fetch (now) and
    // the finished push (60 seconds ago). The list must therefore go by creation date and not by
    // the order of recording.
    manager->remoteActivityWithIdentifier("PULLED")->setCreationDate(now.addSecs(-30));
    manager->finishRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::finishedRemoteActivityInfoWithIdentifier("PULLED", {}));
    drainMainQueue();
    // By age in seconds these are 0, 30, 60 and 3600. The failed push comes last because it is the
    // oldest, not because it failed.
    EXPECT_EQ(rows(), (QStringList{"Fetching origin|repo", "Pulled origin|repo", "Pushed origin main|repo",
                                   "Pushing origin topic failed|repo"}));
}

// The running row's bar shows the run's progress, its status the last line git drew; the bar goes
// with the run, and the status then says how it ended.
TEST_F(RemoteActivityView, theRunningRowsBarFollowsTheProgressUntilTheRunEnds)
{
    startRun("RUN", VLGitRemoteOperationType::Fetch);
    drainMainQueue();
    VLProgress progress;
    // The bar counts in 1000 steps, so 0.42 becomes the value 420 while its text still reads in
    // percent.
    progress.setValue(0.42);
    // Two lines, of which just the second may appear in the status cell.
    progress.setOutput("remote: Counting objects: 50, done.\nReceiving objects:  42% (21/50)");
    manager->updateProgress(progress, "RUN");
    // Read without draining the queue: a progress update reaches the existing row directly and
    // needs no reload of the list.
    QProgressBar* bar = barOf(rowTitled("Fetching origin"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->value(), 420);
    EXPECT_EQ(bar->text(), "42%");
    EXPECT_EQ(rowTitled("Fetching origin")->text(4), "Receiving objects:  42% (21/50)");

    // The output is handed over again with the ending, yet the status must change from git's last
    // line to "Finished".
    manager->finishRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::finishedRemoteActivityInfoWithIdentifier("RUN", progress.output()));
    drainMainQueue();
    // The row is fetched under its new title; the bar pointer from above is not used again, as the
    // bar goes away with the run.
    QTreeWidgetItem* row = rowTitled("Fetched origin");
    ASSERT_TRUE(row);
    EXPECT_FALSE(barOf(row));
    EXPECT_NE(row->text(2), "In Progress…");
    EXPECT_EQ(row->text(4), "Finished");
}

// At the window's first size a usual title reads whole; the columns keep their widths while the
// running row's status follows git, and a cut cell reads whole in its tool tip.
TEST_F(RemoteActivityView, aUsualTitleReadsWholeAndTheColumnsHoldWhileTheRunningRowUpdates)
{
    // The longest title of this test belongs to this run, and it is the one measured against its
    // column. Output and error are left empty, since its detail is not looked at.
    startRun("STOPPED", VLGitRemoteOperationType::Pull, "refs/heads/main");
    auto stopped = VLGitRemoteActivityInfo::errorRemoteActivityInfoWithIdentifier("STOPPED", {}, nullptr);
    stopped.status = VLGitRemoteActivityStatus::Stopped;
    manager->finishRemoteActivityWithRemoteActivityInfo(stopped);
    // A push cut off mid-transfer says what to do after its reason, as its alert does.
    startRun("CUT", VLGitRemoteOperationType::Push, "newwork");
    manager->finishRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::errorRemoteActivityInfoWithIdentifier(
            "CUT", QStringLiteral("fatal: the remote end hung up unexpectedly"),
            Error::make(
                QStringLiteral("Test"), 2,
                {{QString::fromLatin1(ErrorDescriptionKey),
                  QStringLiteral("Synchronization With Remote Failed")},
                 {QString::fromLatin1(ErrorFailureReasonKey), QStringLiteral("The connection broke.")},
                 {QString::fromLatin1(ErrorRecoverySuggestionKey),
                  QStringLiteral("Fetch to see what it has.")}})));
    startRun("RUN", VLGitRemoteOperationType::Fetch);
    drainMainQueue();
    QTreeWidget* list = view->activityList();
    const QString title = "Pulling origin main stopped on conflicts";
    ASSERT_TRUE(rowTitled(title)) << rows().join(u'\n').toStdString();
    // Qt's item views leave the focus frame margin plus one pixel free on both sides of a cell's
    // text. With a margin of 2 that is 2 * (2 + 1) = 6 pixels, which the column needs on top of
    // the width of the text.
    const int textMargins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    EXPECT_GE(list->header()->sectionSize(0), list->fontMetrics().horizontalAdvance(title) + textMargins)
        << "the title is not cut";
    EXPECT_EQ(rowTitled(title)->toolTip(1), "repo");

    // Takes the width of every column, so that a shift anywhere in the header shows, not just in
    // the status column.
    const auto widths = [&] {
        QList<int> sizes;
        for (int column = 0; column < list->columnCount(); ++column)
            sizes.append(list->header()->sectionSize(column));
        return sizes;
    };
    // Measured after the list has been laid out with all its rows and before the first progress
    // arrives.
    const QList<int> before = widths();
    // Much longer than an ordinary status, so a column that fitted itself to its content would
    // visibly widen.
    const QString line = "Receiving objects:  42% (21000/50000), 12.50 MiB | 3.10 MiB/s";
    VLProgress progress;
    progress.setValue(0.42);
    progress.setOutput(line);
    manager->updateProgress(progress, "RUN");
    // Anything the update has put off to the main queue happens before the widths are compared.
    drainMainQueue();
    QTreeWidgetItem* running = rowTitled("Fetching origin");
    ASSERT_TRUE(running);
    EXPECT_EQ(running->text(4), line);
    EXPECT_EQ(running->toolTip(4), line) << "the status cut to its column reads whole in its tool tip";
    EXPECT_EQ(widths(), before) << "no column moves while the row updates";
}

// The Repository column names a repository as the user named it in the repositories manager.
TEST_F(RemoteActivityView, theRepositoryColumnShowsTheBookmarksName)
{
    // The title differs from the folder's name "repo", so the row shows which of the two it uses.
    VLBookmark::bookmarkWithTitle("Customer Portal", record, *ManagedObjectContext::mainContext());
    ASSERT_TRUE(ManagedObjectContext::mainContext()->save(nullptr));
    startRun("PUSH", VLGitRemoteOperationType::Push, "main");
    drainMainQueue();
    EXPECT_EQ(rows(), QStringList{"Pushing origin main|Customer Portal"});

    // Renamed in the repositories manager while the page is shown, the row follows at once.
    ErrorPtr error;
    // No run is touched here. The row can follow only if the page listens to changes of the
    // bookmarks as well as to those of the log.
    ASSERT_TRUE(VLBookmarkManager::defaultManager().renameBookmark(record->bookmark()->objectID(), "Billing",
                                                                   &error));
    drainMainQueue();
    EXPECT_EQ(rows(), QStringList{"Pushing origin main|Billing"});
}

// Two repositories under one name, each in its own window, read apart by their folders' ends, whole.
TEST_F(RemoteActivityView, repositoriesOfOneNameReadApartByTheirFolders)
{
    std::shared_ptr<VLGitRepository> work;
    // Two clones in different parent folders, both bookmarked as "repo". The first is kept for the
    // run below; the second never gets one, so the names have to be told apart even though just
    // one of them is listed.
    for (const char* folder : {"work/repo", "old/repo"}) {
        folders.git({"clone", "-q", QUrl::fromLocalFile(remote).toString(), folder});
        const auto repository = makeRecord(folder);
        VLBookmark::bookmarkWithTitle("repo", repository, *ManagedObjectContext::mainContext());
        if (!work)
            work = repository;
    }
    ASSERT_TRUE(ManagedObjectContext::mainContext()->save(nullptr));
    bool reloaded = false;
    // Only the clone that gets the run is reloaded, as only its remote is needed.
    VLGitActionController::actionControllerWithRepository(work)->performReloadActionWithOptions(
        VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { reloaded = true; });
    // Waits for the remote as well as for the callback, since the remote is dereferenced next.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded && work->remoteForName("origin"); }));
    manager->createOrUpdateRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier(
            "PUSH", work->remoteForName("origin")->objectID(), VLGitRemoteOperationType::Push, "main"));
    drainMainQueue();
    // The name is followed by the end of the path, here the parent folder and the folder itself.
    EXPECT_EQ(rows(), QStringList{"Pushing origin main|repo (work/repo)"});
    QTreeWidget* list = view->activityList();
    // The addition makes the name longer, so the column is checked against the whole of it.
    EXPECT_GE(list->header()->sectionSize(1), list->fontMetrics().horizontalAdvance("repo (work/repo)"))
        << "the name reads whole, not \"repo (wo…\"";
}

// The detail follows a running run's output to its end; scrolled up by the user it stays where the
// user reads, and back at the end it follows again. A list reload in between changes neither.
TEST_F(RemoteActivityView, theDetailFollowsTheOutputUntilTheUserScrollsAwayAndAgainOnceBackAtTheEnd)
{
    startRun("RUN", VLGitRemoteOperationType::Fetch);
    drainMainQueue();
    rowTitled("Fetching origin")->setSelected(true);
    QDateTime now = QDateTime::currentDateTimeUtc();
    manager->setClock([&now] { return now; });
    QString output;
    const auto more = [&] {
        for (int line = 0; line < 100; ++line)
            output += QStringLiteral("remote: line %1\n").arg(output.size());
        VLProgress progress;
        progress.setOutput(output);
        now = now.addSecs(1);
        manager->updateProgress(progress, "RUN");
    };
    QScrollBar* scroller = view->detailView()->verticalScrollBar();
    more();
    // The maximum must be above 0: while the text still fits the view, both values are 0 and would
    // be equal without any scrolling.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return scroller->maximum() > 0 && scroller->value() == scroller->maximum();
    })) << scroller->value()
        << " of " << scroller->maximum();

    // Scrolls the way a user does. Unlike setValue, triggerAction also emits actionTriggered,
    // which lets a view tell the user's scrolling from its own.
    scroller->triggerAction(QAbstractSlider::SliderToMinimum);
    more();
    startRun("OTHER", VLGitRemoteOperationType::Push, "main"); // the list reloads
    drainMainQueue();
    QCoreApplication::processEvents();
    EXPECT_EQ(scroller->value(), 0) << "the user's place is kept";
    // Staying in place must not mean standing still: the text has grown by the new lines although
    // the view did not move.
    EXPECT_EQ(view->detailView()->toPlainText(), output);

    // Back at the end, the next output must be followed again without any other sign from the
    // user.
    scroller->triggerAction(QAbstractSlider::SliderToMaximum);
    more();
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return scroller->value() == scroller->maximum() && scroller->value() > 0;
    })) << scroller->value()
        << " of " << scroller->maximum();
}

// The push sheet hands git-svn's dcommit the branch's refspec towards no remote branch; dcommit
// takes none, so the run names the remote alone. The pull sheet hands git-svn's rebase the SVN
// branch's ref, which it takes none of either: the run names the SVN branch.
TEST_F(RemoteActivityView, aPushToASubversionRemoteIsTitledWithTheRemoteAloneAndAPullWithItsBranch)
{
    const QString svnURL = folders.makeSubversionRepository();
    // A fatal failure inside a helper returns from that helper only, so it has to be checked here
    // to stop the test.
    ASSERT_FALSE(::testing::Test::HasFailure());
    // The standard layout together with the prefix puts the SVN trunk at the ref svn/trunk, from
    // which the local branch is made below.
    folders.git({"svn", "init", "--svn-remote=svn", "--prefix=svn/", "--stdlayout", svnURL}, "repo");
    folders.git({"svn", "fetch", "--quiet", "--svn-remote=svn"}, "repo");
    folders.git({"checkout", "-q", "-b", "onsvn", "svn/trunk"}, "repo");
    // Gives the branch a commit of its own, so dcommit has something to send.
    folders.writeFile("repo/mine.txt", "mine\n");
    folders.commitAll("repo", "my mine.txt");
    bool reloaded = false;
    // The SVN remote was added after the reload in SetUp, so the record does not know it until it
    // is loaded again.
    controller->performReloadActionWithOptions(VLGitReloadRepositoryOptionsAll,
                                               [&](const ErrorPtr&) { reloaded = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
    ASSERT_TRUE(record->remoteForName("svn"));

    bool done = false;
    ErrorPtr error;
    // The refspec ends in a colon with nothing after it. The expected title "Pushed svn" has
    // neither side of it.
    const auto push = std::make_shared<VLGitPushAction>(
        record, VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("svn")),
        QStringLiteral("refs/heads/onsvn:"), 0);
    controller->performAction(push, [&](const ErrorPtr& e) {
        error = e;
        done = true;
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }, 60000));
    // The completion callback may arrive before the page has taken in the ended run, so the queue
    // is drained before the rows are read.
    drainMainQueue();
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ(rows(), QStringList{"Pushed svn|repo"}) << rows().join(u'\n').toStdString();

    // The flag is used a second time; left true, it would end the next wait before the pull had
    // run.
    done = false;
    controller->performAction(std::make_shared<VLGitPullAction>(
                                  record,
                                  VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("svn")),
                                  QStringLiteral("refs/heads/trunk"), VLGitPullOptionRebase),
                              [&](const ErrorPtr& e) {
                                  error = e;
                                  done = true;
                              });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }, 60000));
    drainMainQueue();
    EXPECT_EQ(error, nullptr);
    // The full ref "refs/heads/trunk" is shortened to "trunk" in the title, and the pull, being
    // newer, is listed above the push.
    EXPECT_EQ(rows(), (QStringList{"Pulled svn trunk|repo", "Pushed svn|repo"}))
        << rows().join(u'\n').toStdString();
}

// git-svn tells each path it brought on a line of tabs, "\tA\tpath": the detail reads it as a
// terminal does, the tabs filled with spaces to the next column of eight.
TEST_F(RemoteActivityView, aSubversionFetchsDetailShowsTheChangedPathsAsATerminalDoes)
{
    const QString svnURL = folders.makeSubversionRepository();
    ASSERT_FALSE(::testing::Test::HasFailure());
    folders.git({"svn", "init", "--svn-remote=svn", "--prefix=svn/", "--stdlayout", svnURL}, "repo");
    folders.writeFile("import/notes.txt", "notes\n");
    // Puts the file on the trunk by way of svn itself, before the first fetch, so that the fetch
    // has a changed path to report.
    ASSERT_EQ(QProcess::execute("svn", {"import", "-q", "-m", "Notes", folders.path("import/notes.txt"),
                                        svnURL + QStringLiteral("/trunk/notes.txt")}),
              0);
    bool reloaded = false;
    // Makes the record learn about the SVN remote that was just configured.
    controller->performReloadActionWithOptions(VLGitReloadRepositoryOptionsAll,
                                               [&](const ErrorPtr&) { reloaded = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
    ASSERT_TRUE(record->remoteForName("svn"));

    bool done = false;
    controller->performAction(std::make_shared<VLGitFetchAction>(
                                  record, VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("svn")), 0),
                              [&done](const ErrorPtr&) { done = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }, 60000));
    drainMainQueue();
    QTreeWidgetItem* row = rowTitled("Fetched svn");
    ASSERT_TRUE(row) << rows().join(u'\n').toStdString();
    row->setSelected(true);
    const QStringList lines = view->detailView()->toPlainText().split(u'\n');
    // The first tab fills columns 0 to 7 with 8 spaces. The A then stands in column 8, and the
    // second tab fills 9 to 15 with 7 spaces, so the path begins in column 16.
    EXPECT_TRUE(lines.contains(QStringLiteral("        A       notes.txt"))) << lines.join(u'\n').toStdString();
    EXPECT_FALSE(view->detailView()->toPlainText().contains(u'\t'));
}

// A push whose branch went through while its tag was refused reads so in its title and status, as
// its detail and alert do; one that got nothing through still failed.
TEST_F(RemoteActivityView, aPushTheRemoteTookInPartIsTitledPartlyRefused)
{
    // The tag reaches the remote from the seed after the clone was made, so the clone does not
    // have it and can create its own v2.0 below.
    folders.git({"tag", "v2.0"}, "seed");
    folders.git({"push", "-q", QUrl::fromLocalFile(remote).toString(), "v2.0"}, "seed");
    folders.git({"switch", "-q", "-c", "release/2.x"}, "repo");
    folders.writeFile("repo/release.txt", "2.x\n");
    folders.commitAll("repo", "Release 2.x");
    // The same name now stands for a different commit than on the remote. Git refuses to move an
    // existing tag without force, and that is the refusal both cases rely on.
    folders.git({"tag", "v2.0"}, "repo");
    // The first case pushes the new branch together with the tags: the branch is accepted and the
    // tag is not. The second pushes the tag alone, so nothing is accepted and the run counts as
    // failed.
    const struct {
        QString refSpec;
        quint64 options;
        QString title;
        QString status;
    } cases[] = {
        {"release/2.x", VLGitPushOptionTags, "Pushing origin release/2.x partly refused", "Partly Refused"},
        {"v2.0", 0, "Pushing origin v2.0 failed", "Failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        bool done = false;
        ErrorPtr error;
        controller->performAction(std::make_shared<VLGitPushAction>(
                                      record,
                                      VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin")),
                                      c.refSpec, c.options),
                                  [&](const ErrorPtr& e) {
                                      error = e;
                                      done = true;
                                  });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }, 60000));
        drainMainQueue();
        // An error is reported in both cases; a push that was accepted in part does not pass for a
        // success.
        EXPECT_NE(error, nullptr);
        QTreeWidgetItem* row = rowTitled(c.title);
        ASSERT_TRUE(row) << rows().join(u'\n').toStdString();
        EXPECT_EQ(row->text(4), c.status);
    }

    // A new manager over the same context has to find the partial refusal in the stored run. No
    // run is active any more, so nothing needs to be marked as interrupted first.
    VLGitRemoteActivityManager nextStart(ManagedObjectContext::mainContext());
    VLRemoteActivityViewController nextView(nextStart);
    nextView.view()->show();
    drainMainQueue();
    QStringList nextRows;
    // Pairs the title with column 4, the status, instead of the repository, as both must survive.
    for (int row = 0; row < nextView.activityList()->topLevelItemCount(); ++row)
        nextRows.append(nextView.activityList()->topLevelItem(row)->text(0) + u'|' +
                        nextView.activityList()->topLevelItem(row)->text(4));
    EXPECT_TRUE(nextRows.contains("Pushing origin release/2.x partly refused|Partly Refused"))
        << "the next start: " << nextRows.join(u'\n').toStdString();
}

// Push All Tags sends tags and no branch: its row says so rather than naming the remote alone.
TEST_F(RemoteActivityView, aPushOfAllTagsIsTitledWithTheTags)
{
    folders.git({"tag", "v1.0"}, "repo");
    bool done = false;
    // An empty refspec with the tags option: no branch is named, so the title has to get its words
    // from the option.
    controller->performAction(std::make_shared<VLGitPushAction>(
                                  record,
                                  VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin")),
                                  QString(), VLGitPushOptionTags),
                              [&](const ErrorPtr&) { done = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }, 60000));
    drainMainQueue();
    EXPECT_TRUE(rowTitled("Pushed origin all tags")) << rows().join(u'\n').toStdString();
    // Asks the bare remote itself. With --verify, rev-parse exits with 0 only if the ref exists,
    // so this proves that the tag arrived and not just that the row says so.
    EXPECT_EQ(folders.gitStatus({"--git-dir", remote, "rev-parse", "-q", "--verify", "refs/tags/v1.0"}), 0);
}

// A failed or stopped run reads at the next start as it did when it ended: Velto's words with
// what to do, not git's output alone.
TEST_F(RemoteActivityView, aFailedOrStoppedRunSaysTheSameAtTheNextStart)
{
    startRun("CUT", VLGitRemoteOperationType::Push, "newwork");
    // Gives the run both git's output and an error with description, reason and suggestion; the
    // detail is expected to join all four.
    manager->finishRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::errorRemoteActivityInfoWithIdentifier(
            "CUT", QStringLiteral("fatal: the remote end hung up unexpectedly"),
            Error::make(QStringLiteral("Test"), 2,
                        {{QString::fromLatin1(ErrorDescriptionKey),
                          QStringLiteral("Synchronization With Remote Failed")},
                         {QString::fromLatin1(ErrorFailureReasonKey),
                          QStringLiteral("The connection to http://example.com/r.git broke.")},
                         {QString::fromLatin1(ErrorRecoverySuggestionKey),
                          QStringLiteral("Fetch to see what it has.")}})));
    startRun("STOPPED", VLGitRemoteOperationType::Pull, "refs/heads/main");
    // Stopped on conflicts, so the description of the error is left out of the detail and its
    // reason kept, the same as in the session that ran it.
    auto stopped = VLGitRemoteActivityInfo::errorRemoteActivityInfoWithIdentifier(
        "STOPPED", QStringLiteral("CONFLICT (content): Merge conflict in a.txt"),
        Error::make(
            QStringLiteral("Test"), 1,
            {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("Merging Failed")},
             {QString::fromLatin1(ErrorFailureReasonKey), QStringLiteral("Resolve the conflicts.")}}));
    stopped.status = VLGitRemoteActivityStatus::Stopped;
    manager->finishRemoteActivityWithRemoteActivityInfo(stopped);
    drainMainQueue();

    // This manager was never handed the error objects above, so the full wording can come only
    // from what the runs keep in the context.
    VLGitRemoteActivityManager nextStart(ManagedObjectContext::mainContext());
    VLRemoteActivityViewController nextView(nextStart);
    nextView.view()->resize(700, 400);
    nextView.view()->show();
    drainMainQueue();
    const struct {
        const char* title;
        const char* detail;
    } cases[] = {
        {"Pushing origin newwork failed",
         "fatal: the remote end hung up unexpectedly\nSynchronization With Remote Failed\nThe connection to "
         "http://example.com/r.git broke.\nFetch to see what it has."},
        {"Pulling origin main stopped on conflicts",
         "CONFLICT (content): Merge conflict in a.txt\nResolve the conflicts."},
    };
    QTreeWidget* list = nextView.activityList();
    // Each run is found by its title and selected alone, so the detail compared is its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        QTreeWidgetItem* row = nullptr;
        for (int index = 0; index < list->topLevelItemCount(); ++index)
            if (list->topLevelItem(index)->text(0) == QString::fromUtf8(c.title))
                row = list->topLevelItem(index);
        ASSERT_TRUE(row);
        list->clearSelection();
        row->setSelected(true);
        EXPECT_EQ(nextView.detailView()->toPlainText(), QString::fromUtf8(c.detail));
    }
}
