/*
 * Exercises the search model without a window: the shared token store, the reading of typed dates,
 * the completion validator, the grouped suggestion rows and the contributor formatters. The token
 * store is shared, so the token test works on scopes of its own and forgets them when done.
 * Suggestions come from providers in memory that answer inside reload(), which lets a test read
 * the rows on the next line. Loops over a table of cases print the case's name or text on failure.
 */
#include "NotificationCenter.h"
#include "VLAutocompleteInputValidator.h"
#include "VLFileHistoryContributorFormatter.h"
#include "VLGitContributorFormatter.h"
#include "VLHistorySearchStringToDateTransformer.h"
#include "VLSearchAutocompleteItemController.h"
#include "VLSearchManager.h"
#include "VLSearchScopeConfiguration.h"

#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The plural is the name with an "s" added, so "Hash" gives "Hashs", which the group titles
// expected further down repeat. Scopes from two calls share the name "Test" and differ by
// identifier.
VLSearchScope scopeWithFilters(const QStringList& names)
{
    QList<VLSearchScopeFilter> filters;
    for (const QString& name : names)
        filters.append({name, name, name + QStringLiteral("s"), QStringLiteral("Search for ") + name});
    VLSearchScope scope;
    scope.setName(QStringLiteral("Test"));
    scope.setFilters(filters);
    return scope;
}

// Counts the store's announcements for one scope.
class Announcements {
public:
    // The callback holds a pointer to this object, so a counter has to stay where it was built.
    // The identifier is copied into the callback, which therefore does not need the scope
    // afterwards.
    explicit Announcements(const VLSearchScope& scope)
    {
        m_observer = NotificationCenter::defaultCenter().addObserver(
            QString::fromLatin1(VLSearchManagerDidUpdateSearchTokensNotification),
            &VLSearchManager::sharedManager(),
            [this, identifier = scope.identifier()](const Notification& notification) {
                // The observer is registered for the manager, not for a scope, so the identifier
                // in the notification is what separates this scope's changes from others.
                if (notification.userInfo.value(QString::fromLatin1(VLSearchManagerScopeIdentifierKey)) ==
                    identifier)
                    ++count;
            });
    }
    int count = 0;

private:
    ObserverToken m_observer;
};

QStringList textsOf(const QList<VLSearchToken>& tokens)
{
    QStringList texts;
    for (const VLSearchToken& token : tokens)
        texts.append(token.searchText);
    return texts;
}

} // namespace

// The steps build on each other: the same scope goes from no entry, to an emptied entry, through
// the table of transactions, and is forgotten at the end.
TEST(SearchManagerTest, changesAndTransactionsAnnounceOnceAndReachTokensByIdentifier)
{
    VLSearchManager& manager = VLSearchManager::sharedManager();
    const VLSearchScope scope = scopeWithFilters({QStringLiteral("Message")});
    Announcements announcements(scope);
    const VLSearchToken a = VLSearchToken::tokenWithFilter(QStringLiteral("Message"), QStringLiteral("a"));
    const VLSearchToken b = VLSearchToken::tokenWithFilter(QStringLiteral("Message"), QStringLiteral("b"));
    const VLSearchToken c = VLSearchToken::tokenWithFilter(QStringLiteral("Message"), QStringLiteral("c"));

    // Having no entry differs from having an empty one: clearing the first is silent, clearing the
    // second is announced.
    EXPECT_FALSE(manager.hasSearchTokensEntry(scope));
    manager.removeAllSearchTokensForSearchScope(scope);
    EXPECT_EQ(announcements.count, 0) << "no entry, nothing to announce";
    manager.updateSearchToken(a, scope);
    EXPECT_EQ(announcements.count, 0) << "an unknown token changes nothing";

    manager.addSearchToken(a, scope);
    manager.removeSearchToken(a, scope);
    // One announcement for the add and one for the removal. Clearing the entry that is already
    // empty then makes the third.
    EXPECT_EQ(announcements.count, 2);
    EXPECT_TRUE(manager.hasSearchTokensEntry(scope)) << "an emptied entry stays";
    manager.removeAllSearchTokensForSearchScope(scope);
    EXPECT_EQ(announcements.count, 3);

    struct Case {
        const char* name;
        VLSearchTransaction transaction;
        QStringList texts;
    };
    // The copy keeps the identifier of a, so an update with it replaces the text of a instead of
    // adding a token.
    VLSearchToken renamed = a;
    renamed.searchText = QStringLiteral("A");
    const QList<Case> cases{
        {"empty", {}, {}},
        {"three adds", {.add = {a, b, c}}, {"a", "b", "c"}},
        {"added and removed ends absent", {.add = {a, b}, .remove = {a}}, {"b"}},
        {"an update reaches a token added with it", {.add = {a}, .update = {renamed}}, {"A"}},
    };
    for (const Case& test : cases) {
        // Puts every case back to a scope without an entry, so no tokens are carried over from the
        // case before.
        manager.forgetSearchScope(scope);
        const int before = announcements.count;
        manager.performTransaction(test.transaction, scope);
        // A transaction counts as one change whatever it holds: three adds raise the count by one,
        // and so does the empty transaction.
        EXPECT_EQ(announcements.count, before + 1) << test.name;
        EXPECT_EQ(textsOf(manager.searchTokensForSearchScope(scope)), test.texts) << test.name;
    }

    // Two scopes of one name keep apart tokens; a forgotten scope goes without a word.
    const VLSearchScope other = scopeWithFilters({QStringLiteral("Message")});
    manager.addSearchToken(c, other);
    // "A" is what the last case of the table left in this scope; the "c" added to the other scope
    // must not show up here.
    EXPECT_EQ(textsOf(manager.searchTokensForSearchScope(scope)), QStringList{"A"});
    const int before = announcements.count;
    manager.forgetSearchScope(scope);
    EXPECT_EQ(announcements.count, before);
    EXPECT_FALSE(manager.hasSearchTokensEntry(scope));
    // The shared manager outlives the test, so this scope's entry is taken out too.
    manager.forgetSearchScope(other);
}

TEST(SearchDateTest, theLocaleStylesOfOneDayGiveItsFirstOrLastSecondAndReadBackShort)
{
    // Which texts count as dates depends on the default locale, and that is state of the whole
    // process. US English puts the month first; the C locale is set again at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The flag picks the edge of the day: true gives 00:00:00, false gives 23:59:59.
    const VLHistorySearchStringToDateTransformer since(true);
    const VLHistorySearchStringToDateTransformer until(false);
    for (const char* text :
         {"6/30/24", "6/30/2024", "Jun 30, 2024", "June 30, 2024", "2024-06-30", " 6/30/24 "}) {
        const auto start = since.transformedValue(QString::fromLatin1(text));
        ASSERT_TRUE(start) << text;
        EXPECT_EQ(*start, QDateTime(QDate(2024, 6, 30), QTime(0, 0, 0))) << text;
        const auto end = until.transformedValue(QString::fromLatin1(text));
        ASSERT_TRUE(end) << text;
        EXPECT_EQ(*end, QDateTime(QDate(2024, 6, 30), QTime(23, 59, 59))) << text;
        // The style that was typed is not kept: "June 30, 2024" also reads back as "6/30/24".
        EXPECT_EQ(since.reverseTransformedValue(*start), "6/30/24") << text;
    }
    // Rejected are an empty text, a word, a month 13 and a day 32; an impossible date must not
    // roll over into the next month.
    for (const char* text : {"", "fix", "13/45/24", "May 32, 2024"})
        EXPECT_FALSE(since.transformedValue(QString::fromLatin1(text))) << text;
    // A value that is not text gives no date either.
    EXPECT_FALSE(since.transformedValue(QVariant(42)));

    // Days already at their edge stay; others move to it.
    const QDateTime last(QDate(2024, 5, 31), QTime(23, 59, 59));
    EXPECT_EQ(until.normalizedDate(last), last);
    EXPECT_EQ(since.normalizedDate(QDateTime(QDate(2024, 5, 31), QTime(0, 0))),
              QDateTime(QDate(2024, 5, 31), QTime(0, 0)));
    // Only the time moves: 23:59:59 on May 31 becomes 00:00 of the same day.
    EXPECT_EQ(since.normalizedDate(last), QDateTime(QDate(2024, 5, 31), QTime(0, 0)));
    QLocale::setDefault(QLocale::c());
}

TEST(SearchDateTest, excludedCharactersStopCompletion)
{
    VLAutocompleteInputValidator validator;
    validator.setInput(QStringLiteral("github.com"));
    EXPECT_TRUE(validator.validate());
    // The same input now fails because of its dot. The change of characters takes effect at the
    // next validate(), without setting the input again.
    validator.setExcludedCharacters(QStringLiteral(":/?#.="));
    EXPECT_FALSE(validator.validate());
    validator.setInput(QStringLiteral("velto"));
    EXPECT_TRUE(validator.validate());
}

namespace {

// Words of a fixed list that hold the pattern, at once.
class WordsProvider : public VLAutocompleteItemController {
public:
    WordsProvider(QString filterName, QStringList words)
        : m_filterName(std::move(filterName))
        , m_words(std::move(words))
    {
    }
    // The list is complete before the delegate is called, so the delegate can read items() from
    // inside the callback. An empty pattern matches every word.
    void reload() override
    {
        m_items.clear();
        for (const QString& word : m_words)
            if (word.contains(m_pattern, Qt::CaseInsensitive)) {
                auto item = VLAutocompleteItem::suggestionItemWithSuggestion(word);
                // Ties the row to its filter, so that accepting it can search under that filter.
                item->setSourceFilterName(m_filterName);
                m_items.append(std::move(item));
            }
        if (delegate())
            delegate()->autocompleteItemControllerDidFinishLoading(*this);
    }
    // Goes through reload(), so a delegate that is set is told before the handler runs.
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override
    {
        reload();
        completionHandler(m_items);
    }
    // Nothing is left running once reload() returns, so there is nothing to stop.
    void cancel() override {}
    void reset() override { m_items.clear(); }
    QList<VLAutocompleteItemPtr> items() const override { return m_items; }
    QString searchPattern() const override { return m_pattern; }
    void setSearchPattern(const QString& pattern) override { m_pattern = pattern; }

private:
    QString m_filterName;
    QStringList m_words;
    QString m_pattern;
    QList<VLAutocompleteItemPtr> m_items;
};

// Messages and Authors have providers, Hash none and is offered only for hexadecimal text.
class Configuration : public VLSearchScopeConfiguration {
public:
    // The second argument is taken from a throwaway scope. It still equals this scope's own
    // "Message" filter, since filters compare by name.
    Configuration()
        : VLSearchScopeConfiguration(scopeWithFilters({"Message", "Author", "Hash"}),
                                     scopeWithFilters({"Message"}).filters().first(), nullptr)
    {
    }
    // The pointers lead to members, so they are valid only as long as the configuration lives.
    VLAutocompleteItemController*
    autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter) override
    {
        if (filter.name() == "Message")
            return &messages;
        if (filter.name() == "Author")
            return &authors;
        return nullptr;
    }
    QList<VLSearchScopeFilter> orderedSearchScopeFiltersForSearchString(const QString& text) const override
    {
        // Works on a copy of the scope's list. Dropping the last filter drops Hash only because
        // the constructor names it last. "c0ffee" keeps it; "fix" does not, and neither does an
        // empty text, as the pattern needs at least one character.
        QList<VLSearchScopeFilter> filters = searchScope().filters();
        static const QRegularExpression hex(QStringLiteral("^[0-9a-f]+$"));
        if (!hex.match(text).hasMatch())
            filters.removeLast();
        return filters;
    }

    // Ten of these words hold "fix", the nine numbered ones and "refix", which is enough to show
    // the cut at eight rows.
    WordsProvider messages{"Message",
                           {"fix 1", "fix 2", "fix 3", "fix 4", "fix 5", "fix 6", "fix 7", "fix 8", "fix 9",
                            "add c0ffee", "refix"}};
    // Neither name holds "fix" or "c0ffee", so the Author group is left with its contains row
    // alone.
    WordsProvider authors{"Author", {"Ada <ada@example.com>", "Bea <bea@example.com>"}};
};

QStringList rowsOf(const QList<VLAutocompleteItemPtr>& items)
{
    QStringList rows;
    for (const VLAutocompleteItemPtr& item : items)
        rows.append(item->type() == VLAutocompleteItemType::Separator ? QStringLiteral("---")
                                                                      : item->title());
    return rows;
}

} // namespace

TEST(SearchSuggestionsTest, groupsEachFiltersRowsUnderItsNameActiveFilterFirst)
{
    auto configuration = std::make_shared<Configuration>();
    VLSearchAutocompleteItemController suggestions;
    suggestions.setActiveSearchScopeConfiguration(configuration);
    // Author comes second in the configuration, so its group leads the rows only because it is the
    // active filter.
    suggestions.setActiveSearchScopeFilter(configuration->searchScope().filterWithName("Author"));

    suggestions.setSearchPattern("fix");
    suggestions.reload();
    EXPECT_EQ(rowsOf(suggestions.items()),
              (QStringList{"Authors", "Author contains: fix", "---", "Messages", "fix 1", "fix 2", "fix 3",
                           "fix 4", "fix 5", "fix 6", "fix 7", "fix 8", "Message contains: fix"}))
        << "eight rows of a provider at most";

    // This text is hexadecimal, so the configuration offers Hash as a third group.
    suggestions.setSearchPattern("c0ffee");
    suggestions.reload();
    EXPECT_EQ(rowsOf(suggestions.items()),
              (QStringList{"Authors", "Author contains: c0ffee", "---", "Messages", "add c0ffee",
                           "Message contains: c0ffee", "---", "Hashs", "Hash contains: c0ffee"}))
        << "a filter without a provider has only its contains row";
    // Accepting a contains row searches under its filter.
    EXPECT_EQ(suggestions.items().last()->sourceFilterName(), "Hash");
    EXPECT_EQ(suggestions.items().last()->suggestion(), "c0ffee");
}

TEST(SearchContributorFormatterTest, theNameAndTheLastBracketedPartAreDrawnApartUnlessPlainOrSelected)
{
    using Run = VLGitContributorFormatter::Run;
    // An empty optional means the text is drawn plain, which differs from a list of runs.
    struct Case {
        QString text;
        std::optional<QList<Run>> history;
        std::optional<QList<Run>> fileHistory;
    };
    const QList<Case> cases{
        // The History's name stops before the space; the file history's keeps it.
        {"Ann Lee <ann@example.org>", QList<Run>{{0, 7, false}, {8, 17, true}},
         QList<Run>{{0, 8, false}, {8, 17, true}}},
        {"  Ann <a@b>\n", QList<Run>{{0, 3, false}, {4, 5, true}}, QList<Run>{{0, 4, false}, {4, 5, true}}},
        // The name is greedy: the last bracketed part is the address.
        {"Ann <old> <a@b>", QList<Run>{{0, 9, false}, {10, 5, true}}, QList<Run>{{0, 10, false}, {10, 5, true}}},
        {"Ann Lee", std::nullopt, std::nullopt},
        {"<a@b>", std::nullopt, QList<Run>{{0, 0, false}, {0, 5, true}}},
    };
    VLGitContributorFormatter history;
    VLFileHistoryContributorFormatter fileHistory;
    for (const Case& c : cases) {
        EXPECT_EQ(history.attributedStringForObjectValue(c.text), c.history) << c.text.toStdString();
        EXPECT_EQ(fileHistory.attributedStringForObjectValue(c.text), c.fileHistory) << c.text.toStdString();
    }
    EXPECT_EQ(VLGitContributorFormatter::stringForObjectValue(QString(" Ann \n")), "Ann");
    // A value that is not text has no runs.
    EXPECT_FALSE(history.attributedStringForObjectValue(42));
    history.setRowIsSelected(true);
    EXPECT_FALSE(history.attributedStringForObjectValue(QString("Ann <a@b>"))) << "a selected row is plain";
}
