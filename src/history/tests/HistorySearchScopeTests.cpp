/*
 * Checks which search filters the history offers for a typed text, which ones a token may change
 * to beside other tokens, and which commit subjects are suggested for a message search. The filter
 * tests need no repository: they compare names in order, so a changed order fails as well. The
 * suggestion test builds its commits in memory and takes from the fixture's repository just an
 * object ID to attach them to.
 */
#include "ModelFixture.h"
#include "ObjectID.h"
#include "VLGitRepository.h"
#include "VLHistoryCommitItem.h"
#include "VLHistorySearchScopeConfiguration.h"
#include "ZODivCommit.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Cuts the common prefix off by its length, so "VLHistorySearchFilterFile" becomes "File" and the
// tables stay short. The order of the filters is kept.
QStringList namesOf(const QList<VLSearchScopeFilter>& filters)
{
    QStringList names;
    for (const VLSearchScopeFilter& filter : filters)
        names.append(filter.name().mid(int(qstrlen("VLHistorySearchFilter"))));
    return names;
}

// The text is a filler; the tests using this depend on the token's filter alone.
VLSearchToken token(const char* filterName)
{
    return VLSearchToken::tokenWithFilter(QString::fromLatin1(filterName), QStringLiteral("x"));
}

} // namespace

TEST(HistorySearchScopeTest, aTextIsOfferedUnderTheFiltersThatAcceptIt)
{
    // Which texts read as dates depends on the default locale. Under US English "6/30/24" is June
    // 30, while a locale that puts the day first would find no month 30.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const VLHistorySearchScopeConfiguration configuration(nullptr);
    const QString sha256(64, QLatin1Char('a'));
    // Revision is offered for 4 to 64 hex digits in either letter case: "c0f" is one too short,
    // "c0ffeg" has a letter outside the range, and 64 digits pass where 65 don't. A text that may
    // be a hash or a date keeps the plain text filters too, with the special ones after them.
    const struct {
        QString text;
        QStringList filters;
    } cases[] = {
        {"fix", {"Message", "Author", "Committer", "Content", "File"}},
        {"c0ffe", {"Message", "Author", "Committer", "Content", "File", "Revision"}},
        {"C0FFE", {"Message", "Author", "Committer", "Content", "File", "Revision"}},
        {"c0ff", {"Message", "Author", "Committer", "Content", "File", "Revision"}},
        {"c0f", {"Message", "Author", "Committer", "Content", "File"}},
        {"c0ffeg", {"Message", "Author", "Committer", "Content", "File"}},
        {QString(40, QLatin1Char('0')), {"Message", "Author", "Committer", "Content", "File", "Revision"}},
        {sha256, {"Message", "Author", "Committer", "Content", "File", "Revision"}},
        {sha256 + "a", {"Message", "Author", "Committer", "Content", "File"}},
        {"6/30/24", {"Message", "Author", "Committer", "Content", "File", "SinceDate", "UntilDate"}},
        {"June 30, 2024", {"Message", "Author", "Committer", "Content", "File", "SinceDate", "UntilDate"}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(namesOf(configuration.orderedSearchScopeFiltersForSearchString(test.text)), test.filters)
            << test.text.toStdString();
    // The default locale belongs to the whole process, so it is set back for the tests that
    // follow.
    QLocale::setDefault(QLocale::system());
}

TEST(HistorySearchScopeTest, aCommitHashAllowsNothingElseAndDatesGoTogether)
{
    const VLHistorySearchScopeConfiguration configuration(nullptr);
    const QStringList all{"Message", "Author",   "Committer", "Content",
                          "File",    "Revision", "SinceDate", "UntilDate"};
    // The first six names, which leaves out the two dates at the end.
    const QStringList withoutDates = all.mid(0, 6);
    const VLSearchToken message = token(VLHistorySearchFilterMessage);
    const VLSearchToken revision = token(VLHistorySearchFilterRevision);
    const VLSearchToken since = token(VLHistorySearchFilterSinceDate);
    // The first token is the one whose filters are asked for, and the list holds all tokens of the
    // search. What matters is the others: a commit hash among them leaves nothing to choose, and a
    // date among them takes away the two date filters. The token's own filter doesn't restrict it,
    // so a hash beside a message may still become anything. The list holds copies, so the asked
    // token can't be recognised in it by its address.
    const struct {
        const char* name;
        const VLSearchToken* first;
        QList<VLSearchToken> tokens;
        QStringList filters;
    } cases[] = {
        {"no tokens", nullptr, {}, all},
        {"a message", &message, {message}, all},
        {"for a token beside a commit hash", &message, {message, revision}, {}},
        {"for the commit hash", &revision, {revision, message}, all},
        {"for the commit hash beside a date", &revision, {revision, since}, withoutDates},
        {"for a date", &since, {since, message}, all},
        {"for a token beside a date", &message, {message, since}, withoutDates},
    };
    for (const auto& test : cases)
        EXPECT_EQ(namesOf(configuration.filtersAvailableForSearchToken(test.first, test.tokens)),
                  test.filters)
            << test.name;

    // Only the dates convert, each to its own edge of the day.
    const auto sinceFilter = configuration.searchScope().filterWithName(VLHistorySearchFilterSinceDate);
    const auto untilFilter = configuration.searchScope().filterWithName(VLHistorySearchFilterUntilDate);
    EXPECT_TRUE(configuration.searchStringTransformerForFilter(*sinceFilter)->transformsToStartOfDay());
    EXPECT_FALSE(configuration.searchStringTransformerForFilter(*untilFilter)->transformsToStartOfDay());
    // The default filter takes its text as typed and has no transformer.
    EXPECT_FALSE(configuration.searchStringTransformerForFilter(configuration.defaultFilter()));
    // Two Histories keep apart searches.
    EXPECT_NE(configuration.searchScope().identifier(),
              VLHistorySearchScopeConfiguration(nullptr).searchScope().identifier());
}

class HistoryMessageSuggestionsTest : public ModelFixture {};

TEST_F(HistoryMessageSuggestionsTest, areTheLoadedSubjectsHoldingTheTextLetterCaseAside)
{
    folders.makeRepository();
    const ObjectID repository = makeRecord("repo")->objectID();
    QList<VLHistoryCommitItem> commits;
    int number = 0;
    for (const char* message : {"Fix crash\n\nWhen the list is empty", "Résumé of the release", "fix crash",
                                "Docs\n\nA fix for the typo", "RÉSUMÉ again"}) {
        ZODivCommit::Fields fields;
        // Gives a distinct hash of full length: number 1 becomes forty ones. The cut keeps it at
        // 40 once a number has two digits.
        fields.commitHash = QString::number(++number).repeated(40).left(40);
        fields.message = QString::fromUtf8(message);
        commits.append(VLHistoryCommitItem(VLGitCommit(ZODivCommit(fields), repository)));
    }
    VLHistoryMessageAutocompleteItemController messages;
    // The provider reads the local list by reference at the time it is called, so the list has to
    // outlive the controller; it is declared first and thus destroyed last.
    messages.setLoadedCommitsProvider([&commits] { return commits; });
    // Matching covers the whole message, but the suggestion is its first line: "FIX" finds "Docs"
    // through its body. "résumé" has to find "RÉSUMÉ", so letter case must be ignored beyond ASCII
    // too. The results keep the order of the loaded commits.
    const struct {
        const char* pattern;
        QStringList subjects;
    } cases[] = {
        // The body counts; a subject repeated in another letter case is another subject.
        {"FIX", {"Fix crash", "fix crash", "Docs"}},
        {"résumé", {"Résumé of the release", "RÉSUMÉ again"}},
        {"typo", {"Docs"}},
        {"nothing", {}},
    };
    for (const auto& test : cases) {
        messages.setSearchPattern(QString::fromUtf8(test.pattern));
        // Items are read after a reload with the new pattern; one controller serves all cases, so
        // results of an earlier pattern must not remain.
        messages.reload();
        QStringList subjects;
        for (const VLAutocompleteItemPtr& item : messages.items())
            subjects.append(item->suggestion());
        EXPECT_EQ(subjects, test.subjects) << test.pattern;
    }
}
