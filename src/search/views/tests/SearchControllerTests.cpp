/*
 * Drives the search field of a real main window with key presses, clicks and menu choices, then
 * checks what the search controller reports. Each test registers scope configurations, activates
 * one and types; the effect is read back from the active search, the field's text and placeholder,
 * the suggestion popup and the callbacks counted in a delegate. Activation has to follow
 * registration, since registering alone leaves the search command disabled. The window is shown
 * and exposed before each test body runs, because focus and painting depend on it.
 */
#include "KDResponderChain.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PaintWatcher.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLSearchController.h"
#include "VLSearchControllerDelegate.h"
#include "VLSearchControllerManager.h"
#include "VLSearchManager.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegion>
#include <QTest>

namespace {

// Counts the callbacks, so that a test can tell a search that ended from one that was merely
// updated or left for another scope.
class Owner : public VLSearchControllerDelegate {
public:
    int updates = 0;
    int ends = 0;
    void searchControllerDidUpdate() override { ++updates; }
    void searchControllerDidEndSearching() override { ++ends; }
};

// Builds a scope with two filters, of which the message one is also the default. "History" gives
// "History.message" and "History.author", with the placeholders "History message" and "History
// author". liveUpdate reaches the message filter alone; the author filter keeps what its
// constructor sets.
std::shared_ptr<VLSearchScopeConfiguration> configuration(const QString& scopeName, Owner* owner,
                                                          bool liveUpdate = true)
{
    // Filters are found by name across scopes, so each scope names its own.
    VLSearchScopeFilter message(scopeName + QStringLiteral(".message"), QStringLiteral("Message"),
                                QStringLiteral("Messages"), scopeName + QStringLiteral(" message"));
    // Set before the filter goes into the scope's list and is handed over as the default, so that
    // both carry the same setting.
    message.setShouldLiveUpdate(liveUpdate);
    const VLSearchScopeFilter author(scopeName + QStringLiteral(".author"), QStringLiteral("Author"),
                                     QStringLiteral("Authors"), scopeName + QStringLiteral(" author"));
    VLSearchScope scope;
    scope.setName(scopeName);
    scope.setFilters({message, author});
    return std::make_shared<VLSearchScopeConfiguration>(scope, message, owner);
}

// Gives each test a fresh window with its search controller and field. When an assertion in
// SetUp() fails, gtest skips the test body but still runs TearDown().
class SearchTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        VLSearchControllerManager::sharedManager();
        window = VLMainWindowControllerManager::sharedManager().createWindowController();
        window->showWindow();
        // Key events and focus checks need a window that is really on screen, so the wait comes
        // before anything touches the field.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
        search = VLSearchControllerManager::sharedManager().searchControllerForWindow(window->window());
        ASSERT_TRUE(search);
        field = window->searchField();
    }
    void TearDown() override
    {
        // The order matters: windows close and their controllers are dropped first, then the main
        // queue is drained, so that work queued by the closing runs while the model fixture still
        // stands.
        VLMainWindowControllerManager::sharedManager().closeAllWindows();
        VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
        drainMainQueue();
        ModelFixture::TearDown();
    }
    // Asks the responder chain about a throwaway action that carries just the command's name, so
    // the answer comes from the window's current state and no menu has to be built.
    bool searchCommandIsEnabled() const
    {
        QAction item;
        item.setObjectName(QStringLiteral("searchInScope:"));
        return KDResponderChain::validateItem(&item, window->window());
    }
    // Types at the cursor, one key click per character, without clearing the field first: "e"
    // typed after "fix" leaves "fixe". A live filter therefore sees each partial text.
    void type(const QString& text)
    {
        field->setFocus();
        QTest::keyClicks(field, text);
    }

    // Keeps the window controller alive after TearDown() has removed it from the manager, until
    // the fixture itself is destroyed. The two plain pointers below own nothing.
    std::shared_ptr<VLMainWindowController> window;
    VLSearchController* search = nullptr;
    QLineEdit* field = nullptr;
};

} // namespace

// Goes through a scope's life: registered, activated, searched, left, returned to and emptied. Two
// owners are used so that the counts of one scope can't be mixed up with the other's.
TEST_F(SearchTest, theFieldSearchesTheActiveScopeAndEachViewFindsItsSearchAgain)
{
    EXPECT_EQ(field->placeholderText(), "Search");
    EXPECT_FALSE(searchCommandIsEnabled());
    EXPECT_TRUE(search->scopeMenu()->isEmpty());

    Owner history, stashes;
    const auto historyScope = configuration("History", &history);
    const auto stashesScope = configuration("Stashes", &stashes);
    search->registerSearchScopeConfiguration(historyScope);
    // The same configuration a second time must add nothing, hence the count of 2 after three
    // calls.
    search->registerSearchScopeConfiguration(historyScope);
    search->registerSearchScopeConfiguration(stashesScope);
    EXPECT_EQ(search->searchScopeConfigurations().size(), 2);
    EXPECT_FALSE(searchCommandIsEnabled()) << "registering does not activate";

    search->activateSearchScopeConfiguration(historyScope);
    EXPECT_TRUE(searchCommandIsEnabled());
    EXPECT_EQ(field->placeholderText(), "History message");
    type("fix");
    ASSERT_EQ(search->activeSearch().size(), 1);
    EXPECT_EQ(search->activeSearch().first().searchText, "fix");
    EXPECT_EQ(search->activeSearch().first().filterName, "History.message");
    // One update for each of the three characters is the least a live filter gives; the check is a
    // lower bound, so further updates do no harm.
    EXPECT_GE(history.updates, 3);

    // The typed text belongs to the scope: the field is empty under the scope not yet searched,
    // and "fix" comes back with the first one.
    search->activateSearchScopeConfiguration(stashesScope);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->placeholderText(), "Stashes message");
    search->activateSearchScopeConfiguration(historyScope);
    EXPECT_EQ(field->text(), "fix");

    // Emptying the field ends the search and drops the scope's tokens.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_TRUE(search->activeSearch().isEmpty());
    // Exactly one end also shows that switching to the other scope and back did not count as
    // ending the search.
    EXPECT_EQ(history.ends, 1);

    // The window's command gives the field the focus.
    field->clearFocus();
    // The focus was taken away just before, so the check below can pass only if the command itself
    // brings it back.
    ASSERT_TRUE(KDResponderChain::sendAction(QStringLiteral("searchInScope:"), nullptr, window->window()));
    EXPECT_TRUE(field->hasFocus());
}

// Three scopes share one owner here, as the test looks at which scope is active and not at the
// callbacks. Reflog is registered last and its default filter waits for Return.
TEST_F(SearchTest, unregisteringActivatesTheFirstScopeLeftAndAFilterThatIsNotLiveSearchesOnReturn)
{
    Owner owner;
    const auto history = configuration("History", &owner);
    const auto stashes = configuration("Stashes", &owner);
    const auto reflog = configuration("Reflog", &owner, false);
    for (const auto& scope : {history, stashes, reflog})
        search->registerSearchScopeConfiguration(scope);
    search->activateSearchScopeConfiguration(reflog);
    type("HEAD");
    EXPECT_TRUE(search->activeSearch().isEmpty()) << "saved only on Return";
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(search->activeSearch().size(), 1);

    // The scope removed is not the active one, yet the first registered scope becomes active in
    // place of Reflog. Once History goes too, Reflog is the one left, and its text "HEAD" returns
    // to the field.
    search->unregisterSearchScopeConfiguration(stashes);
    EXPECT_EQ(search->activeSearchScopeConfiguration(), history);
    search->unregisterSearchScopeConfiguration(history);
    EXPECT_EQ(search->activeSearchScopeConfiguration(), reflog);
    EXPECT_EQ(field->text(), "HEAD");

    // The menu lists every scope's filters; choosing one of another scope activates that scope.
    search->registerSearchScopeConfiguration(history);
    QAction* author = nullptr;
    const QList<QAction*> items = search->scopeMenu()->actions();
    // A scope's heading is followed by its filters in order, so from "History" at i the message
    // filter is at i + 1 and the author one at i + 2. value() gives null past the end of the list,
    // which the assertion below catches.
    for (int i = 0; i < items.size(); ++i) {
        if (items[i]->text() == "History")
            author = items.value(i + 2);
    }
    ASSERT_TRUE(author);
    EXPECT_EQ(author->objectName(), "History.author");
    author->trigger();
    // The checks come after the main queue has run, so they also see changes that the choice
    // leaves to it.
    drainMainQueue();
    EXPECT_EQ(search->activeSearchScopeConfiguration(), history);
    EXPECT_EQ(search->activeSearchScopeFilter()->name(), "History.author");
    EXPECT_EQ(field->placeholderText(), "History author");
}

// Follows the popup from its first rows to an accepted suggestion, then types on to see how the
// accepted filter changes the order of the groups.
TEST_F(SearchTest, thePopupOffersTheTextUnderEachFilterAndAcceptingOneSearchesUnderIt)
{
    Owner owner;
    const auto history = configuration("History", &owner);
    search->registerSearchScopeConfiguration(history);
    search->activateSearchScopeConfiguration(history);
    type("fix");
    VLAutocompleteWindowController& popup = search->autocompleteWindowController();
    ASSERT_TRUE(popup.isVisible());
    // Headings and dividers are rows of the list too; a divider reads as an empty string, so five
    // rows stand for two suggestions.
    QStringList rows;
    for (int row = 0; row < popup.tableView()->count(); ++row)
        rows.append(popup.tableView()->item(row)->text());
    // Each filter's group under its plural name, a line between groups.
    EXPECT_EQ(rows,
              (QStringList{"Messages", "Message contains: fix", "", "Authors", "Author contains: fix"}));
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(popup.tableView()->currentRow(), -1) << "no row is chosen until the user moves to one";

    // Down skips what can't be chosen: the first press lands on the message row, the second passes
    // the divider and the "Authors" heading to the author row, which Return accepts.
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(popup.isVisible());
    ASSERT_EQ(search->activeSearch().size(), 1);
    EXPECT_EQ(search->activeSearch().first().filterName, "History.author");
    EXPECT_EQ(search->activeSearch().first().searchText, "fix");
    EXPECT_EQ(field->placeholderText(), "History author");

    // The active filter's row comes first, so that Return searches as it would without the popup.
    type("e");
    rows.clear();
    for (int row = 0; row < popup.tableView()->count(); ++row)
        rows.append(popup.tableView()->item(row)->text());
    EXPECT_EQ(rows,
              (QStringList{"Authors", "Author contains: fixe", "", "Messages", "Message contains: fixe"}));
    // Escape closes the popup and leaves the text alone.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(field->text(), "fixe");
    search->unregisterSearchScopeConfiguration(history);
}

// A filter an accepted suggestion brought holds for that search: once the field is emptied, the
// next text is searched under the filter the user chose in the scope menu, or the default.
TEST_F(SearchTest, aNewSearchAfterAnAcceptedSuggestionGoesBackToTheChosenFilter)
{
    Owner owner;
    const auto history = configuration("History", &owner);
    search->registerSearchScopeConfiguration(history);
    search->activateSearchScopeConfiguration(history);
    // Empties the field, which must end the running search, then types a new text and closes the
    // popup without accepting a row. Gives the name of the filter searched under, or an empty
    // string when there is no search, so that a failure shows as a mismatch instead of a read from
    // an empty list.
    const auto searchAgain = [&](const QString& text) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_TRUE(search->activeSearch().isEmpty());
        type(text);
        QTest::keyClick(field, Qt::Key_Escape);
        return search->activeSearch().isEmpty() ? QString() : search->activeSearch().first().filterName;
    };
    // Past the Message row to the Author one.
    type("ada");
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(search->activeSearch().size(), 1);
    EXPECT_EQ(search->activeSearch().first().filterName, "History.author");
    EXPECT_EQ(searchAgain("Big"), "History.message");
    EXPECT_EQ(field->placeholderText(), "History message");

    // A filter chosen in the menu stays chosen.
    QAction* author = nullptr;
    for (QAction* item : search->scopeMenu()->actions())
        if (item->objectName() == "History.author")
            author = item;
    ASSERT_TRUE(author);
    // This time the filter comes from the menu and not from a suggestion, so the same emptying and
    // retyping must leave it in place.
    author->trigger();
    drainMainQueue();
    type("ada");
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(searchAgain("Big"), "History.author");
    search->unregisterSearchScopeConfiguration(history);
}

// The two presses are told apart by the popup: while it is open Escape goes to it, and only with
// it closed does Escape reach the text.
TEST_F(SearchTest, escapeFirstClosesTheSuggestionsThenEmptiesTheFieldAndEndsTheSearch)
{
    Owner owner;
    const auto history = configuration("History", &owner);
    search->registerSearchScopeConfiguration(history);
    search->activateSearchScopeConfiguration(history);
    type("fix");
    VLAutocompleteWindowController& popup = search->autocompleteWindowController();
    ASSERT_TRUE(popup.isVisible());

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(field->text(), "fix");
    ASSERT_EQ(search->activeSearch().size(), 1);

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(search->activeSearch().isEmpty());
    // A count of one shows that the first Escape, which just closed the popup, did not end the
    // search.
    EXPECT_EQ(owner.ends, 1);
    EXPECT_FALSE(popup.isVisible());
    search->unregisterSearchScopeConfiguration(history);
}

// Under a filter that searches on Return, Escape that closes the suggestions searches the typed
// text, as leaving the field does: the list is filtered by what the field reads.
TEST_F(SearchTest, escapeUnderAFilterThatSearchesOnReturnSearchesWhatTheFieldReads)
{
    Owner owner;
    const auto reflog = configuration("Reflog", &owner, false);
    search->registerSearchScopeConfiguration(reflog);
    search->activateSearchScopeConfiguration(reflog);
    VLAutocompleteWindowController& popup = search->autocompleteWindowController();
    // The second round types on after the first, so the field reads "HEAD" and then "HEAD@{1}".
    // The search must follow the whole text, and replace the earlier one instead of joining it.
    for (const char* typed : {"HEAD", "@{1}"}) {
        type(typed);
        ASSERT_TRUE(popup.isVisible());
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_FALSE(popup.isVisible());
        ASSERT_EQ(search->activeSearch().size(), 1);
        EXPECT_EQ(search->activeSearch().first().searchText, field->text());
    }
    EXPECT_EQ(field->text(), "HEAD@{1}");
    search->unregisterSearchScopeConfiguration(reflog);
}

// Tab or a click into another view ends the editing: the suggestions close instead of hanging over
// that view, and the search stays.
TEST_F(SearchTest, theSuggestionsCloseWhenTheFocusLeavesTheFieldForAnotherView)
{
    Owner owner;
    const auto history = configuration("History", &owner);
    search->registerSearchScopeConfiguration(history);
    search->activateSearchScopeConfiguration(history);
    // A second view that can take the focus. The window is its parent and deletes it; a child
    // added to a window already shown stays hidden until show().
    auto* other = new QLineEdit(window->window());
    other->show();
    VLAutocompleteWindowController& popup = search->autocompleteWindowController();
    for (const bool clicks : {false, true}) {
        SCOPED_TRACE(clicks ? "click" : "Tab");
        // The text survives the first round, so without this the second would type "fixfix".
        field->clear();
        type("fix");
        ASSERT_TRUE(popup.isVisible());
        if (clicks)
            QTest::mouseClick(other, Qt::LeftButton);
        else
            QTest::keyClick(field, Qt::Key_Tab);
        // Fatal, because the popup checks below mean nothing if the focus never left.
        ASSERT_FALSE(field->hasFocus());
        EXPECT_FALSE(popup.isVisible());
        EXPECT_EQ(field->text(), "fix");
        EXPECT_EQ(search->activeSearch().size(), 1);
    }
    search->unregisterSearchScopeConfiguration(history);
}

// The scope icon comes and goes without a new placeholder, as when a view's scope is there but not
// active: the whole field paints again, so that its text moves beside the icon instead of under it.
TEST_F(SearchTest, theFieldPaintsItsTextAfreshWhenTheScopeIconComesAndGoes)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    QRegion painted;
    // Adds up the rectangles of the paint events the field gets. The region is declared before the
    // watcher, whose callback writes to it, and so outlives it.
    PaintWatcher watcher([&painted](const QRect& rect) { painted += rect; });
    field->installEventFilter(&watcher);
    QAction* icon = field->findChild<QAction*>(QStringLiteral("searchScopeMenuAction"));
    ASSERT_TRUE(icon);
    ASSERT_FALSE(icon->isVisible());
    Owner owner;
    const auto scope = configuration("Tree", &owner);
    for (const bool isShown : {true, false}) {
        SCOPED_TRACE(isShown ? "shown" : "hidden");
        // Forgets earlier painting, so that each round counts only what its own change brings
        // about.
        painted = QRegion();
        if (isShown)
            search->registerSearchScopeConfiguration(scope);
        else
            search->unregisterSearchScopeConfiguration(scope);
        ASSERT_EQ(icon->isVisible(), isShown);
        // The placeholder stays the same, so a repaint can't be put down to a change of text.
        EXPECT_EQ(field->placeholderText(), "Search");
        // Painting comes later, through the event loop, and perhaps in pieces. The wait is over
        // when nothing of the field's rectangle is left outside the painted region; a repaint of
        // the icon's corner alone would leave the rest and fail.
        EXPECT_TRUE(pumpMainQueueUntil([&] { return (QRegion(field->rect()) - painted).isEmpty(); }))
            << "painted " << painted.boundingRect().width() << " of " << field->width() << " pixels' width";
    }
}
