/*
 * Drives the commit search of a history window from the outside, over small git repositories made
 * for each test. Input goes in through the toolbar field, the filter bars, the scope menu or a
 * transaction on the shared search manager, and becomes search tokens; the list loads the commits
 * that match them. The tests read back the tokens, the suggestion rows, the bars and the subjects
 * listed. Loading goes on after the input returns, so a test pumps the main queue until a state is
 * reached before it checks the next one. The fixture opens the repository and holds the helpers
 * for these waits.
 */
#include "FastImportHistory.h"
#include "HeldGitLog.h"
#include "HistoryWindowFixture.h"
#include "KDResponderChain.h"
#include "MainQueue.h"
#include "PaintedTextRecorder.h"
#include "VLAutocompleteWindowController.h"
#include "VLGitBranch.h"
#include "VLGitContributor.h"
#include "VLGitNotificationManager.h"
#include "VLHistoryCommitListViewController.h"
#include "VLHistoryItemController.h"
#include "VLHistorySearchFilterContainerViewController.h"
#include "VLHistorySearchFilterViewController.h"
#include "VLHistorySearchScopeConfiguration.h"
#include "VLMainWindowControllerManager.h"
#include "VLMenuItem.h"
#include "VLRefsInitializer.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLSearchManager.h"
#include "VLWorkingCopyInitializer.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>

namespace {

// Three commits: two fixes years apart, one feature, by Felix and Ada, each adding a file.
QByteArray fixesStream()
{
    // Each commit has the one before it as its parent and adds one file, so main~2 is "fix crash",
    // main~1 is "add feature", main is "fix typo", and the tip holds all three files. The expected
    // lists in the tests follow from this order, newest first.
    QByteArray stream;
    int mark = 0;
    const struct {
        const char* subject;
        const char* author;
        qint64 time;
        const char* file;
    } commits[] = {
        {"fix crash", "Ada <ada@example.com>", 1577880000, "src/crash/handler.c"}, // 2020-01-01
        {"add feature", "Ada <ada@example.com>", 1623758400, "src/feature.c"},     // 2021-06-15
        {"fix typo", "Felix <felix@example.com>", 1672488000, "docs/crash.md"},    // 2022-12-31
    };
    for (const auto& commit : commits) {
        // Each arg() fills the lowest marker still open wherever it occurs, so one author value
        // serves the author and the committer line, and one time serves both too. The data line
        // needs the length in bytes: "fix crash" gives "data 9". The subjects are ASCII, so bytes
        // and characters agree.
        stream +=
            QStringLiteral("commit refs/heads/main\nmark :%1\nauthor %2 %3 +0000\ncommitter %2 %3 +0000\n"
                           "data %4\n%5\n")
                .arg(++mark)
                .arg(QString::fromLatin1(commit.author))
                .arg(commit.time)
                .arg(qstrlen(commit.subject))
                .arg(QString::fromLatin1(commit.subject))
                .toLatin1();
        // The first commit is a root and names no parent; the second gets "from :1", the third
        // "from :2". This line has to stand between the message and the file.
        if (mark > 1)
            stream += QByteArrayLiteral("from :") + QByteArray::number(mark - 1) + '\n';
        // The file's content is two bytes, "x" and a line feed.
        stream += QByteArrayLiteral("M 644 inline ") + commit.file + "\ndata 2\nx\n\n";
    }
    return stream;
}

// Opens a window on a repository and offers the waits the tests share. A test calls openList() for
// the three commits above, or builds its own repository and then calls waitForLoad() itself.
class HistorySearchTest : public HistoryWindowFixture {
protected:
    void SetUp() override
    {
        HistoryWindowFixture::SetUp();
        // A static local is initialized once in the process, so the initializers are installed by
        // the first test alone and stay in place for the later ones.
        static const bool installed = [] {
            VLWorkingCopyInitializer::install();
            // Reloads bring the branches, as the refs area has them do.
            VLRefsInitializer::install();
            return true;
        }();
        (void)installed;
        VLSearchControllerManager::sharedManager();
        // A date token's text follows the locale's short format: 1 January 2021 is "1/1/21" here
        // and would read otherwise on a machine with other settings.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        // The default locale belongs to the whole process, so it is put back for the tests that
        // run after this one.
        QLocale::setDefault(QLocale::system());
        HistoryWindowFixture::TearDown();
    }

    VLHistoryCommitListViewController& openList()
    {
        folders.makeRepositoryFromFastImport(fixesStream());
        // The import writes refs/heads/main only, while a new repository's HEAD may name another
        // branch. Without this, HEAD could point to a branch with no commits.
        folders.git({"symbolic-ref", "HEAD", "refs/heads/main"}, "repo");
        repository = makeRecord("repo");
        VLHistoryViewController* history = openHistory(repository);
        EXPECT_TRUE(history);
        VLHistoryCommitListViewController& list = history->commitListViewController();
        waitForLoad(list);
        return list;
    }
    static void waitForLoad(VLHistoryCommitListViewController& list)
    {
        // The load runs beside the main queue, so the queue is pumped until the controller reports
        // its end; the drain then delivers what the load left waiting there.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !list.itemController().isLoading(); }, 30000));
        drainMainQueue();
    }
    // Waits for the list to show these subjects, after the pause the list takes before it loads.
    static QStringList subjectsAfterSearch(VLHistoryCommitListViewController& list,
                                           const QStringList& expected)
    {
        // Reads the subjects from the item controller, not from the table's model, which may take
        // up the same items a little later.
        const auto subjects = [&] {
            QStringList shown;
            for (const VLHistoryCommitItem& item : list.itemController().items())
                shown.append(item.commit().subject());
            return shown;
        };
        // Both conditions are needed. Right after typing nothing loads yet, so a wait for the end
        // of loading alone would return the old rows.
        pumpMainQueueUntil([&] { return !list.itemController().isLoading() && subjects() == expected; },
                           30000);
        // The subjects are returned even when the wait ran out, so the caller's comparison prints
        // what was listed. A list that already equals the expected one returns at once.
        return subjects();
    }
    VLSearchController& search() const
    {
        // Search controllers are looked up by top-level window, hence window->window().
        return *VLSearchControllerManager::sharedManager().searchControllerForWindow(window->window());
    }
    static QStringList popupRows(VLAutocompleteWindowController& popup)
    {
        // Group headings such as "Messages" are rows of the same list, so an index found here
        // counts them and can be passed to setCurrentRow() as it is.
        QStringList rows;
        for (int row = 0; row < popup.tableView()->count(); ++row)
            rows.append(popup.tableView()->item(row)->text());
        return rows;
    }

    // Set by openList() or by a test; the tests use it to wait for the contributors and the head
    // branch, which arrive apart from the commits.
    std::shared_ptr<VLGitRepository> repository;
};

} // namespace

// Follows one field through two searches: a typed word taken as a message, then an accepted
// suggestion that switches the search to the author filter.
TEST_F(HistorySearchTest, typingInTheToolbarFieldSuggestsMessagesAndAuthorsAndAnAcceptedRowNarrowsTheList)
{
    VLHistoryCommitListViewController& list = openList();
    // The author rows checked below need Ada and Felix to be loaded; the end of the commit list's
    // load does not promise that.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return repository->allAuthorContributors().size() == 2; }, 30000));
    QLineEdit* field = window->searchField();
    EXPECT_EQ(field->placeholderText(), "Search for Message");

    field->setFocus();
    QTest::keyClicks(field, "fix");
    VLAutocompleteWindowController& popup = search().autocompleteWindowController();
    ASSERT_TRUE(popup.isVisible());
    const QStringList rows = popupRows(popup);
    // The heading comes first, then the matching subjects with the newest on top, then the row for
    // the typed text itself.
    EXPECT_EQ(rows.mid(0, 4), (QStringList{"Messages", "fix typo", "fix crash", "Message contains: fix"}));
    EXPECT_TRUE(rows.contains("Authors"));
    // "Felix" holds the letters of "fix" in order but with others between them, so a match on a
    // plain substring would not offer this row.
    EXPECT_TRUE(rows.contains("Felix <felix@example.com>")) << rows.join(" | ").toStdString();
    EXPECT_FALSE(rows.contains("Commit Hashes")) << "\"fix\" is no commit hash";

    // Return with no row chosen: the typed text under Message, not the first subject.
    QTest::keyClick(field, Qt::Key_Return);
    // Return closes the suggestions and leaves one token, under the Message filter that was active
    // while typing.
    EXPECT_FALSE(popup.isVisible());
    ASSERT_EQ(list.searchTokens().size(), 1);
    EXPECT_EQ(list.searchTokens().first().filterName, VLHistorySearchFilterMessage);
    EXPECT_EQ(subjectsAfterSearch(list, {"fix typo", "fix crash"}), (QStringList{"fix typo", "fix crash"}));

    VLHistorySearchFilterContainerViewController& bars = *list.filterContainerViewController();
    // With a single token the container shows one line of text over the list in place of the bars.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return bars.infoContainerView()->isVisible(); }));
    EXPECT_EQ(bars.infoContainerView()->height(),
              VLHistorySearchFilterContainerViewController::InfoViewHeight);
    EXPECT_EQ(bars.infoContainerView()->findChild<QLabel*>("historySearchFilterInfoLabel")->text(),
              "Message: 'fix'");

    // An accepted author row searches its name and address.
    field->selectAll();
    // Emptying the field drops its token at once: the next check does not wait.
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_TRUE(list.searchTokens().isEmpty());
    QTest::keyClicks(field, "felix");
    QStringList authorRows = popupRows(popup);
    const qsizetype felix = authorRows.indexOf("Felix <felix@example.com>");
    ASSERT_GE(felix, 0) << authorRows.join(" | ").toStdString();
    // Making the row current stands in for choosing it with the arrow keys; Return then accepts
    // that row and not the typed text.
    popup.tableView()->setCurrentRow(int(felix));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), "Felix <felix@example.com>");
    // Accepting the row changed the active filter too: the typing began under Message. Of Felix's
    // commits there is one, "fix typo".
    EXPECT_EQ(search().activeSearchScopeFilter()->name(), VLHistorySearchFilterAuthor);
    EXPECT_EQ(subjectsAfterSearch(list, {"fix typo"}), QStringList{"fix typo"});
}

// Under "i18n.logOutputEncoding" the suggested people read as they are written: git wrote their
// names in that encoding, which read as UTF-8 lost every letter outside ASCII.
TEST_F(HistorySearchTest, theSuggestedAuthorsReadAsWrittenWhateverTheLogsOutputEncoding)
{
    folders.makeRepository();
    folders.git(
        {"commit", "--quiet", "--allow-empty", "--author=Émile Ångström <ea@example.com>", "-m", "By Émile"},
        "repo");
    // Set after the commit, so it changes what git prints and not how the commit is stored. In
    // ISO-8859-1 "É" is the single byte C9, which in UTF-8 opens a sequence of two bytes; the "m"
    // after it cannot complete it, so the letter would be lost.
    folders.git({"config", "i18n.logOutputEncoding", "ISO-8859-1"}, "repo");
    repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    waitForLoad(history->commitListViewController());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return repository->allAuthorContributors().size() == 2; }, 30000));
    QLineEdit* field = window->searchField();
    field->setFocus();
    // The ASCII letters inside "Ångström": the test's key events cannot type the accented ones
    // around them.
    QTest::keyClicks(field, "ngstr");
    VLAutocompleteWindowController& popup = search().autocompleteWindowController();
    ASSERT_TRUE(popup.isVisible());
    EXPECT_TRUE(popupRows(popup).contains("Émile Ångström <ea@example.com>"))
        << popupRows(popup).join(" | ").toStdString();
}

// Git reads a hash from its fourth digit; so does the field.
TEST_F(HistorySearchTest, fourDigitsOfAHashOfferTheCommitHashFilterAndFindThatCommit)
{
    VLHistoryCommitListViewController& list = openList();
    // HEAD~1 is "add feature". git ends its output with a line feed, which trimmed() removes
    // before the digits are taken.
    const QString hash = QString::fromLatin1(folders.git({"rev-parse", "HEAD~1"}, "repo").trimmed());
    QLineEdit* field = window->searchField();
    field->setFocus();
    QTest::keyClicks(field, hash.left(4));
    VLAutocompleteWindowController& popup = search().autocompleteWindowController();
    ASSERT_TRUE(popup.isVisible());
    const QStringList rows = popupRows(popup);
    const qsizetype hashRow = rows.indexOf("Commit Hashes");
    ASSERT_GE(hashRow, 0) << rows.join(" | ").toStdString();
    // The heading itself is no suggestion; the commit stands in the row after it.
    popup.tableView()->setCurrentRow(int(hashRow + 1));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(list.searchTokens().size(), 1);
    EXPECT_EQ(list.searchTokens().first().filterName, VLHistorySearchFilterRevision);
    EXPECT_EQ(subjectsAfterSearch(list, {"add feature"}), QStringList{"add feature"});
}

// Builds a search of up to three tokens step by step, then leaves the search scope and returns to
// it. The steps depend on each other: each token index below counts on the tokens made before.
TEST_F(HistorySearchTest, theBarsAddADateRangeUnderTheFieldsTokenAndTheSearchOutlivesAnotherView)
{
    VLHistoryCommitListViewController& list = openList();
    QLineEdit* field = window->searchField();
    field->setFocus();
    QTest::keyClicks(field, "fix");
    QTest::keyClick(field, Qt::Key_Escape);
    // Escape puts the suggestions away but keeps the text, and the list narrows without Return.
    EXPECT_EQ(subjectsAfterSearch(list, {"fix typo", "fix crash"}), (QStringList{"fix typo", "fix crash"}));
    VLHistorySearchFilterContainerViewController& bars = *list.filterContainerViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return bars.infoContainerView()->isVisible(); }));

    // + on the line: two tokens, a bar each, the new one has the focus.
    QTest::mouseClick(bars.infoAddButton(), Qt::LeftButton);
    // From two tokens on, the bars replace the line of text.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return bars.filterViewControllers().size() == 2; }));
    EXPECT_FALSE(bars.infoContainerView()->isVisible());
    VLHistorySearchFilterViewController* second = bars.filterViewControllers().at(1);
    // The popup's window may have left the main window inactive: its focus widget tells.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return window->window()->focusWidget() == second->textField(); }));
    EXPECT_EQ(bars.filterViewControllers().at(0)->textField()->text(), "fix");

    // Date in the second bar: since today, then a chosen day.
    QComboBox* type = second->filterTypePopUpButton();
    const int date = type->findText("Date");
    // findText() gives -1 when no entry matches, which would clear the selection below.
    ASSERT_GE(date, 0);
    type->setCurrentIndex(date);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it.
    Q_EMIT type->activated(date);
    ASSERT_EQ(list.searchTokens().size(), 2);
    // The new bar's token was changed in place: there are still two, and the second now holds a
    // date.
    EXPECT_EQ(list.searchTokens().at(1).filterName, VLHistorySearchFilterSinceDate);
    EXPECT_TRUE(second->datePicker()->isVisible());
    second->datePicker()->setDate(QDate(2021, 1, 1));
    EXPECT_EQ(list.searchTokens().at(1).searchText, "1/1/21");
    // A since date counts from midnight, so commits made on the chosen day are included.
    EXPECT_EQ(list.searchTokens().at(1).representedObject.toDateTime(),
              QDateTime(QDate(2021, 1, 1), QTime(0, 0)));
    // "fix crash" is from 2020-01-01 and falls out. "add feature", from 2021-06-15, is late enough
    // but is no fix, so both tokens are seen to hold.
    EXPECT_EQ(subjectsAfterSearch(list, {"fix typo"}), QStringList{"fix typo"});

    // A range shares the bar: an until token ends it.
    second->dateTypePopUpButton()->setCurrentIndex(VLHistorySearchFilterViewController::Range);
    // Emitted by hand for the same reason as the type above. Three tokens now share two bars: the
    // message in the first, since and until in the second.
    Q_EMIT second->dateTypePopUpButton()->activated(VLHistorySearchFilterViewController::Range);
    ASSERT_EQ(list.searchTokens().size(), 3);
    EXPECT_EQ(bars.filterViewControllers().size(), 2);
    EXPECT_TRUE(second->displaysDateRange());
    EXPECT_TRUE(second->endDatePicker()->isVisible());
    second->endDatePicker()->setDate(QDate(2022, 6, 30));
    // An until date runs to the last second of its day; midnight would shut out the commits made
    // on that day.
    EXPECT_EQ(list.searchTokens().at(2).representedObject.toDateTime(),
              QDateTime(QDate(2022, 6, 30), QTime(23, 59, 59)));
    // From 2021-01-01 to 2022-06-30 there is only "add feature"; "fix typo" came on 2022-12-31,
    // after the end.
    EXPECT_EQ(subjectsAfterSearch(list, {}), QStringList{}) << "no fix between the two days";

    // Another view of the window and back: the same tokens, the field shows the first.
    const QList<VLSearchToken> historyTokens = list.searchTokens();
    // A second scope with a filter of its own stands in for another view. Activating it swaps what
    // the field shows, while the history's tokens stay with their own scope.
    VLSearchScope otherScope;
    otherScope.setName("Other");
    otherScope.setFilters({VLSearchScopeFilter("other.message", "Message", "Messages", "Search Other")});
    auto other =
        std::make_shared<VLSearchScopeConfiguration>(otherScope, otherScope.filters().first(), nullptr);
    search().registerSearchScopeConfiguration(other);
    search().activateSearchScopeConfiguration(other);
    EXPECT_EQ(field->text(), "");
    list.activateSearch();
    EXPECT_EQ(field->text(), "fix");
    // Compares whole tokens, so the two dates must have survived along with the text.
    EXPECT_EQ(list.searchTokens(), historyTokens);
    search().unregisterSearchScopeConfiguration(other);

    // − on the date bar drops both of its tokens.
    QTest::mouseClick(second->removeButton(), Qt::LeftButton);
    // Since and until go together. An until token left behind would still hide "fix typo" from the
    // list.
    ASSERT_EQ(list.searchTokens().size(), 1);
    EXPECT_EQ(subjectsAfterSearch(list, {"fix typo", "fix crash"}), (QStringList{"fix typo", "fix crash"}));
}

// Show Revision in History while the search lists the commit keeps the search; while it hides the
// commit, the search ends and the whole list shows the commit chosen.
TEST_F(HistorySearchTest, aRevisionShownInHistorySelectedEvenWhereTheSearchHidItEndsThatSearch)
{
    VLHistoryCommitListViewController& list = openList();
    // The first commit matches "fix" and the second does not. The order matters little to the
    // second case, since each one types the search again.
    const struct {
        const char* revision;
        const char* selected;
        QStringList listed;
    } cases[] = {
        {"main~2", "fix crash", {"fix typo", "fix crash"}},
        {"main~1", "add feature", {"fix typo", "add feature", "fix crash"}},
    };
    for (const auto& [revision, selected, listed] : cases) {
        SCOPED_TRACE(revision);
        QLineEdit* field = window->searchField();
        field->setFocus();
        // After the first case the field still holds "fix"; with the text selected, typing
        // replaces it and does not make "fixfix".
        field->selectAll();
        QTest::keyClicks(field, "fix");
        QTest::keyClick(field, Qt::Key_Escape);
        ASSERT_EQ(subjectsAfterSearch(list, {"fix typo", "fix crash"}),
                  (QStringList{"fix typo", "fix crash"}));
        // A commit the search lists is chosen, as before any such command.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return list.selectedCommits().size() == 1; }));

        QAction item;
        // The action is built by hand in the form the responder chain takes: its object name is
        // the command, its data carries the commit's hash. It is validated before it is sent, as a
        // menu does before it offers an item.
        item.setObjectName(QStringLiteral("showRevisionInHistory:"));
        item.setData(VLMenuItem::Payload{hashOf(revision), {}, {}}.value());
        ASSERT_TRUE(KDResponderChain::validateItem(&item, window->window()));
        ASSERT_TRUE(KDResponderChain::sendAction(item.objectName(), &item, window->window()));
        EXPECT_EQ(subjectsAfterSearch(list, listed), listed);
        // The selection may follow the listing, so it is waited for on its own.
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            return list.selectedCommits().size() == 1 && list.selectedCommits().first().subject() == selected;
        })) << (list.selectedCommits().isEmpty() ? "none"
                                                 : list.selectedCommits().first().subject().toStdString());
        // Three subjects listed mean that the search has ended, and the field must then be empty
        // too.
        EXPECT_EQ(field->text(), listed.size() == 3 ? "" : "fix");
    }
}

// A commit clicked among the results stays chosen when the search is cleared: the whole list
// shows it, not its first commit.
TEST_F(HistorySearchTest, clearingTheSearchKeepsTheCommitClickedInItsResults)
{
    VLHistoryCommitListViewController& list = openList();
    QLineEdit* field = window->searchField();
    field->setFocus();
    QTest::keyClicks(field, "fix");
    QTest::keyClick(field, Qt::Key_Escape);
    ASSERT_EQ(subjectsAfterSearch(list, {"fix typo", "fix crash"}), (QStringList{"fix typo", "fix crash"}));
    auto* commits = list.commitListView();
    // The results show a moment after they came.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return commits->model()->rowCount() == 2; }));
    // The second of the two results is clicked on purpose. "fix typo" heads both the results and
    // the whole list, so a selection that fell back to the first row could not be told from one
    // that was kept.
    QTest::mouseClick(commits->viewport(), Qt::LeftButton, {},
                      commits->visualRect(commits->model()->index(1, 0)).center());
    // The click has to reach the controller's selection before the search is cleared, or there
    // would be nothing to keep.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return list.selectedCommits().size() == 1 && list.selectedCommits().first().subject() == "fix crash";
    }));

    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    const QStringList all{"fix typo", "add feature", "fix crash"};
    ASSERT_EQ(subjectsAfterSearch(list, all), all);
    // Runs whatever the reload still had queued, so a late change of the selection would show in
    // the checks below.
    drainMainQueue();
    ASSERT_EQ(list.selectedCommits().size(), 1);
    EXPECT_EQ(list.selectedCommits().first().subject(), "fix crash");
}

// The commit chosen in a search's results, pages down the whole list, is chosen again and scrolled
// into sight once its page comes after the search is cleared; the keys stay in the field, where the
// user goes on typing.
TEST_F(HistorySearchTest,
       clearingTheSearchLeavesTheFocusInTheFieldWhileTheListPagesToTheChosenCommitAndShowsIt)
{
    // The commit searched for comes with the second page of 100.
    QByteArray stream;
    // The newest commit is number 300 in row 0, so number 120 stands in row 180, within rows 100
    // to 199 of the second page. It alone has "crash" in its subject.
    for (int mark = 1; mark <= 300; ++mark)
        stream += makeFastImportCommit(
            "refs/heads/main", mark, 1000 * mark,
            mark == 120 ? QByteArray("fix crash") : "Commit " + QByteArray::number(mark), mark - 1);
    folders.makeRepositoryFromFastImport(stream);
    folders.git({"symbolic-ref", "HEAD", "refs/heads/main"}, "repo");
    repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list);
    // Gives an empty string when no commit or more than one is selected, so a comparison with a
    // subject also proves that the selection is single.
    const auto chosen = [&] {
        return list.selectedCommits().size() == 1 ? list.selectedCommits().first().subject() : QString();
    };
    QLineEdit* field = window->searchField();
    field->setFocus();
    // A precondition: the later check that the focus stayed in the field means nothing unless it
    // was there at the start.
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClicks(field, "crash");
    QTest::keyClick(field, Qt::Key_Escape);
    ASSERT_EQ(subjectsAfterSearch(list, {"fix crash"}), QStringList{"fix crash"});
    ASSERT_TRUE(pumpMainQueueUntil([&] { return chosen() == "fix crash"; }));

    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    // 200 items prove that the list went past its first page. The selection is part of the same
    // wait because it can return only once row 180 exists.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return list.itemController().items().size() >= 200 && chosen() == "fix crash"; }, 30000))
        << chosen().toStdString();
    drainMainQueue();
    // The window's own: the suggestions' window may hold the keyboard for the moment.
    EXPECT_EQ(window->window()->focusWidget(), field);
    // In sight, though its page came after the rows laid out: the scroll bar's range had to grow.
    QTableView* view = list.commitListView();
    // If the commit is not listed, -1 gives an invalid index and a null rectangle, which
    // contains() refuses, so the check fails then as well.
    const QRect row = view->visualRect(view->model()->index(
        list.rowOfCommitHash(list.selectedCommits().first().commitHash()).value_or(-1), 0));
    EXPECT_TRUE(view->viewport()->rect().contains(row))
        << row.y() << " in a viewport " << view->viewport()->height() << " high";
}

// The line over the list reads the searched text as typed: markup in it is no markup.
TEST_F(HistorySearchTest, theTokensLineReadsMarkupInTheSearchedTextAsTyped)
{
    VLHistoryCommitListViewController& list = openList();
    // The token is handed straight to the search manager, so the text gets to the line without
    // passing through the field or its suggestions.
    VLSearchManager::sharedManager().performTransaction(
        {.add = {VLSearchToken::tokenWithFilter(VLHistorySearchFilterMessage, "<b>fix</b>")}},
        list.searchScopeConfiguration().searchScope());
    VLHistorySearchFilterContainerViewController& bars = *list.filterContainerViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return bars.infoContainerView()->isVisible(); }));
    auto* label = bars.infoContainerView()->findChild<QLabel*>("historySearchFilterInfoLabel");
    // The label's text() would return the string with its tags however it is drawn. Rendering into
    // the recorder gives the text as painted: read as rich text, the tags would be missing from
    // it.
    PaintedTextRecorder painted(label->size());
    label->render(&painted);
    EXPECT_EQ(painted.texts().join(""), "Message: '<b>fix</b>'");
}

// Combines a message with a commit hash and checks both halves: the list still applies the two
// together, while the message can no longer be edited.
TEST_F(HistorySearchTest, aCommitHashTokenFreezesTheOtherBars)
{
    VLHistoryCommitListViewController& list = openList();
    const VLSearchScope& scope = list.searchScopeConfiguration().searchScope();
    // Seven digits, an abbreviated hash as users often paste it; the revision bar must show it as
    // given and not in full.
    const QString hash = hashOf("main~2").left(7);
    VLSearchManager::sharedManager().performTransaction(
        {.add = {VLSearchToken::tokenWithFilter(VLHistorySearchFilterMessage, "fix"),
                 VLSearchToken::tokenWithFilter(VLHistorySearchFilterRevision, hash)}},
        scope);
    // The commit alone, as far as it holds fixes.
    EXPECT_EQ(subjectsAfterSearch(list, {"fix crash"}), QStringList{"fix crash"});
    VLHistorySearchFilterContainerViewController& bars = *list.filterContainerViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return bars.filterViewControllers().size() == 2; }));
    VLHistorySearchFilterViewController* message = bars.filterViewControllers().at(0);
    VLHistorySearchFilterViewController* revision = bars.filterViewControllers().at(1);
    // The whole message bar is off: its text, its add button and its type.
    for (QWidget* control : std::initializer_list<QWidget*>{message->textField(), message->addButton(),
                                                            message->filterTypePopUpButton()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_FALSE(revision->addButton()->isEnabled());
    // The type of the hash's own bar stays open, so the user can still turn it into another
    // filter.
    EXPECT_TRUE(revision->filterTypePopUpButton()->isEnabled());
    EXPECT_EQ(revision->textField()->text(), hash);
    // The toolbar field shows the first token of the scope, here the message, and is frozen
    // together with that token's bar.
    EXPECT_FALSE(window->searchField()->isEnabled()) << "the field's token is not the commit hash";
}

// Covers how the File filter differs from Message: its suggestions come from the files of the
// branch's tip, and the list is searched only once Return is pressed.
TEST_F(HistorySearchTest, theFileFilterSuggestsTheTipsFilesANameMatchFirstAndSearchesOnReturn)
{
    VLHistoryCommitListViewController& list = openList();
    // The files suggested are those of the head branch's tip, so that branch has to be known
    // before anything is typed.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return repository->headBranch() != nullptr; }));
    QAction* file = nullptr;
    // An entry of the scope menu carries its filter's name as object name, which, unlike its
    // title, does not depend on wording.
    for (QAction* item : search().scopeMenu()->actions())
        if (item->objectName() == QLatin1String(VLHistorySearchFilterFile))
            file = item;
    ASSERT_TRUE(file);
    file->trigger();
    drainMainQueue();
    QLineEdit* field = window->searchField();
    EXPECT_EQ(field->placeholderText(), "Search for File");
    field->setFocus();
    QTest::keyClicks(field, "crash");
    EXPECT_TRUE(list.searchTokens().isEmpty()) << "a file is searched on Return";
    VLAutocompleteWindowController& popup = search().autocompleteWindowController();
    // "docs/crash.md" has the word in the file's own name and comes first; "src/crash/handler.c"
    // has it only in a directory.
    const QStringList expected{"Files", "docs/crash.md", "src/crash/handler.c", "File contains: crash"};
    // The files are listed while the main queue runs, so the rows may come after the typing and
    // are waited for.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return popupRows(popup).mid(0, 4) == expected; }))
        << popupRows(popup).join(" | ").toStdString();
    EXPECT_FALSE(popup.tableView()->item(1)->icon().isNull()) << "a file row shows the file's icon";
    // Row 3 is the "File contains" row, which stands for the typed text and not for a file.
    EXPECT_TRUE(popup.tableView()->item(3)->icon().isNull());
    // The first row is the shorter name match; Down and Return take it.
    QTest::keyClick(field, Qt::Key_Down);
    // No row was chosen before, and Down passes over the "Files" heading in row 0 to the first
    // file.
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(list.searchTokens().size(), 1);
    EXPECT_EQ(list.searchTokens().first().searchText, "docs/crash.md");
    EXPECT_EQ(subjectsAfterSearch(list, {"fix typo"}), QStringList{"fix typo"});
}

// A file name typed composed finds the file a Mac wrote decomposed (an "e" and its accent), and the
// other way round: git compares the bytes, and found no commit.
TEST_F(HistorySearchTest, aFileNameFindsItsCommitsWhicheverWayItsAccentsAreWritten)
{
    // Normalized explicitly, so the test does not depend on how an editor saved the accents here.
    // Composed, "é" is one code point; decomposed, it is an "e" followed by a combining accent,
    // and the two differ in their bytes.
    const QString composedResume = QStringLiteral("résumé.txt").normalized(QString::NormalizationForm_C);
    const QString composedCafe = QStringLiteral("café.txt").normalized(QString::NormalizationForm_C);
    const QString decomposedResume = composedResume.normalized(QString::NormalizationForm_D);
    const QString decomposedCafe = composedCafe.normalized(QString::NormalizationForm_D);
    folders.makeRepository();
    folders.writeFile("repo/" + decomposedResume, "x\n");
    folders.commitAll("repo", "Add the decomposed name");
    folders.writeFile("repo/" + composedCafe, "x\n");
    folders.commitAll("repo", "Add the composed name");
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list);
    for (QAction* item : search().scopeMenu()->actions())
        if (item->objectName() == QLatin1String(VLHistorySearchFilterFile))
            item->trigger();
    drainMainQueue();
    // Each name is typed in the form opposite to the one its file was written in, once in each
    // direction.
    const struct {
        QString typed;
        QString subject;
    } cases[] = {{composedResume, "Add the decomposed name"}, {decomposedCafe, "Add the composed name"}};
    QLineEdit* field = window->searchField();
    for (const auto& [typed, subject] : cases) {
        SCOPED_TRACE(subject.toStdString());
        field->setFocus();
        field->clear();
        // Typed as an input method gives it: the test's key events know ASCII alone.
        QInputMethodEvent typing;
        // A commit string enters the field in one piece, as finished text.
        typing.setCommitString(typed);
        QApplication::sendEvent(field, &typing);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(subjectsAfterSearch(list, {subject}), QStringList{subject});
        // The tokens belong to the shared manager and would outlast this round, so they are
        // removed to let the next name start from the whole list.
        VLSearchManager::sharedManager().removeAllSearchTokensForSearchScope(
            list.searchScopeConfiguration().searchScope());
    }
}

// A window closed while git still lists the files it suggests goes at once: waiting there for the
// listing served the window's events meanwhile, and a repository update then reached the
// half-closed view.
TEST_F(HistorySearchTest, aWindowClosedWhileItListsTheFilesItSuggestsWaitsForNothing)
{
    openList();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return repository->headBranch() != nullptr; }));
    for (QAction* item : search().scopeMenu()->actions())
        if (item->objectName() == QLatin1String(VLHistorySearchFilterFile))
            item->trigger();
    drainMainQueue();
    // Put in place before the typing, since the typing is what makes git list the files with
    // ls-tree.
    const HeldGitLog listing(folders.path(""), QStringLiteral("ls-tree"));
    QLineEdit* field = window->searchField();
    field->setFocus();
    QTest::keyClicks(field, "crash");
    // Without this wait the window might close before the listing had begun, and the test would
    // pass without trying the case.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return listing.hasHeld(); }));
    // The listing is still held when the closing starts; the callback handed over lets it go.
    closeWindowWithoutServingTheMainQueue(repository, [&] { listing.release(); });
}

// The rows on screen change only to whole answers: the earlier rows stay until the search's results
// show (with at most a lone loading row between them), never the earlier rows with a loading row
// under them nor an empty list.
TEST_F(HistorySearchTest, aNewSearchKeepsTheEarlierRowsUntilItsResultsShow)
{
    VLHistoryCommitListViewController& list = openList();
    QAbstractItemModel* model = list.commitListView()->model();
    // Reads the rows from the view's model and not from the controller, because this test is about
    // what stands on screen, the loading row included.
    const auto shownRows = [&] {
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row)
            rows.append(model->index(row, 0).data().toString());
        return rows;
    };
    // The model fills a little after the controller's load ends; taken too soon, the earlier rows
    // would be incomplete.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownRows().contains("add feature"); }, 30000));
    const QStringList earlier = shownRows();
    QList<QStringList> seen;
    // Keeps each state of the rows once per change. Several signals can report the same rows, and
    // those repeats are left out.
    const auto record = [&] {
        if (seen.isEmpty() || seen.last() != shownRows())
            seen.append(shownRows());
    };
    // Together these signals cover a reset, rows coming and going, and text changed in place, so a
    // state that lasts only for a moment is caught as well.
    const QList<QMetaObject::Connection> connections = {
        QObject::connect(model, &QAbstractItemModel::modelReset, model, record),
        QObject::connect(model, &QAbstractItemModel::rowsInserted, model, record),
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, model, record),
        QObject::connect(model, &QAbstractItemModel::dataChanged, model, record)};
    // The model outlives this test's body, while the slots refer to its local variables. The guard
    // is declared last and so runs first, cutting the connections before those variables are gone.
    const auto disconnect = qScopeGuard([&] {
        for (const QMetaObject::Connection& connection : connections)
            QObject::disconnect(connection);
    });

    VLSearchManager::sharedManager().performTransaction(
        {.add = {VLSearchToken::tokenWithFilter(VLHistorySearchFilterMessage, "fix")}},
        list.searchScopeConfiguration().searchScope());
    // Checked with no pumping in between: the transaction itself must leave the rows alone.
    EXPECT_EQ(shownRows(), earlier) << "the rows stay while the search loads";
    // "add feature" is the one subject the search removes, so its going marks the moment the
    // earlier rows were replaced.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !shownRows().contains("add feature"); }, 30000));
    const QStringList results = shownRows();
    EXPECT_TRUE(results.contains("fix typo") && results.contains("fix crash"))
        << results.join(" | ").toStdString();
    // The earlier rows with a loading row under them, or an empty list, equal none of the three
    // states allowed and fail here.
    for (const QStringList& rows : std::as_const(seen))
        EXPECT_TRUE(rows == earlier || rows == QStringList{"Loading Commits…"} || rows == results)
            << rows.join(" | ").toStdString();
}

// Each filter bar narrows the list: two messages must both be in a commit's message, as a message
// and an author must both hold.
TEST_F(HistorySearchTest, twoFiltersOfOneKindBothHold)
{
    VLHistoryCommitListViewController& list = openList();
    const VLSearchScope& scope = list.searchScopeConfiguration().searchScope();
    // In the first case "fix typo" has only one of the two words; joined by "or", the messages
    // would list it too. In the second, "fix" and "typo" leave Felix's commit alone, and the
    // author Ada then rules it out, so nothing remains.
    const struct {
        QList<VLSearchToken> tokens;
        QStringList shown;
    } cases[] = {
        {{VLSearchToken::tokenWithFilter(VLHistorySearchFilterMessage, "fix"),
          VLSearchToken::tokenWithFilter(VLHistorySearchFilterMessage, "crash")},
         {"fix crash"}},
        {{VLSearchToken::tokenWithFilter(VLHistorySearchFilterMessage, "fix"),
          VLSearchToken::tokenWithFilter(VLHistorySearchFilterMessage, "typo"),
          VLSearchToken::tokenWithFilter(VLHistorySearchFilterAuthor, "Ada")},
         {}},
    };
    for (const auto& [tokens, shown] : cases) {
        SCOPED_TRACE(shown.join(" | ").toStdString());
        // A transaction adds to the tokens already there, so those of the case before are removed
        // first.
        VLSearchManager::sharedManager().removeAllSearchTokensForSearchScope(scope);
        VLSearchManager::sharedManager().performTransaction({.add = tokens}, scope);
        EXPECT_EQ(subjectsAfterSearch(list, shown).join(" | "), shown.join(" | "));
    }
}
