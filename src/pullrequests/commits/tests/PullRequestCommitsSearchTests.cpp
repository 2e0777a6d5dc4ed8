/*
 * Checks what the commits search of a pull request offers: which filters a typed text gets, and
 * which suggestions the message and file filters make. The fixture builds a repository with one
 * commit on main and ten on topic, then hands it and the pull request to the configuration under
 * test. Each test goes through that configuration, and suggestions arrive by a completion handler
 * while the main queue is pumped.
 */
#include "PullRequestCommitsFixture.h"
#include "VLAutocompleteItem.h"
#include "VLAutocompleteItemController.h"
#include "VLPullRequestsCommitsSearchScopeConfiguration.h"
#include "VLSearchControllerDelegate.h"

namespace {

class Owner : public VLSearchControllerDelegate {
public:
    void searchControllerDidUpdate() override {}
    void searchControllerDidEndSearching() override {}
};

// The handler may run later from the main queue, so the queue is pumped until it has set the flag.
// An empty list therefore means that the provider answered with nothing, as a missing answer fails
// the expectation.
QStringList suggestionsOf(VLAutocompleteItemController& provider, const QString& pattern)
{
    provider.setSearchPattern(pattern);
    bool done = false;
    QStringList suggestions;
    provider.reloadWithCompletionHandler([&](const QList<VLAutocompleteItemPtr>& items) {
        for (const auto& item : items)
            suggestions.append(item->suggestion());
        done = true;
    });
    EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }, 20000)) << pattern.toStdString();
    return suggestions;
}

class PullRequestCommitsSearch : public PullRequestRepositoryFixture {
protected:
    void SetUp() override
    {
        PullRequestRepositoryFixture::SetUp();
        QByteArray stream = fastImportCommit("refs/heads/main", 1, 0, 0, "ada", 1, 10, "Start",
                                             fastImportFile("docs/guide.md", "g\n"));
        // Marks 2 to 11 make ten commits in a chain but only two subjects, odd marks one and even
        // marks the other, so a provider that did not merge equal subjects would show.
        for (int mark = 2; mark <= 11; ++mark)
            stream += fastImportCommit("refs/heads/topic", mark, mark - 1, 0, "ada", 2, mark,
                                       mark % 2 ? "Fix the login" : "Fix the login form",
                                       fastImportFile("login.txt", QByteArray::number(mark)));
        makeRepository(stream);
        pullRequest = makePullRequest(1, hash("topic"));
        configuration.setRepository(record);
        configuration.setServicePullRequest(pullRequest);
    }

    // Gives null both for a filter name that is not in the scope and for a filter that has no
    // suggestions.
    VLAutocompleteItemController* provider(const char* filterName)
    {
        for (const VLSearchScopeFilter& filter : configuration.searchScope().filters())
            if (filter.name() == QLatin1String(filterName))
                return configuration.autocompleteItemControllerForFilter(filter);
        return nullptr;
    }

    Owner owner;
    VLPullRequestsCommitsSearchScopeConfiguration configuration{&owner};
    std::shared_ptr<VLServicePullRequest> pullRequest;
};

TEST_F(PullRequestCommitsSearch, aCommitHashIsOfferedOnlyForFourToSixtyFourHexadecimalDigits)
{
    // A text that can be a hash gets a fifth filter. "3fa" has three digits and stays at 4, "3fa9"
    // reaches 5.
    const struct {
        QString text;
        qsizetype filters;
    } cases[] = {
        {"3fa9c1", 5},         {"3FA9C1", 5}, {"3fa9", 5},      {"3fa", 4},     {QString(64, 'a'), 5},
        {QString(65, 'a'), 4}, {"3fa9cz", 4}, {"fix login", 4}, {"-3fa9c1", 4},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(configuration.orderedSearchScopeFiltersForSearchString(testCase.text).size(), testCase.filters)
            << testCase.text.toStdString();
    EXPECT_FALSE(provider(VLPullRequestsCommitsSearchFilterRevision)) << "no suggestions for a hash";
    EXPECT_FALSE(configuration.searchScope().filters().at(3).shouldLiveUpdate()) << "File";
}

TEST_F(PullRequestCommitsSearch, suggestsDistinctSubjectsOfTheRangeAndTheHeadsFiles)
{
    EXPECT_EQ(suggestionsOf(*provider(VLPullRequestsCommitsSearchFilterMessage), "login"),
              (QStringList{"Fix the login", "Fix the login form"}));
    EXPECT_EQ(suggestionsOf(*provider(VLPullRequestsCommitsSearchFilterMessage), "Start"), QStringList())
        << "main's commit is not the pull request's";
    // The letters of "gde" stand in "guide" in that order but not side by side, so this also needs
    // a loose match.
    EXPECT_EQ(suggestionsOf(*provider(VLPullRequestsCommitsSearchFilterFile), "gde"), QStringList{"docs/guide.md"})
        << "a file the pull request leaves alone";
    // Without the base fetched the range would read as HEAD: nothing is suggested.
    remoteMain->setCommitHash(QString());
    EXPECT_EQ(suggestionsOf(*provider(VLPullRequestsCommitsSearchFilterMessage), "login"), QStringList());
}

} // namespace
