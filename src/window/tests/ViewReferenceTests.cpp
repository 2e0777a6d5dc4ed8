/*
 * Tests the route table in both directions: awkward URLs to their route and arguments, and
 * arguments to a URL and back. The fixture loads the routes of both windows into the shared
 * manager, and the tests after that just read them, so they can run in any order. Having both sets
 * loaded also brings out a clash between a main window route and an activity window route.
 */
#include "VLViewReferenceManager.h"

#include <gtest/gtest.h>

namespace {

// The arguments are compared as a whole, so a surplus one fails the case just as a missing one
// does.
struct ResolveCase {
    const char* url;
    const char* identifier; // null: nothing matches
    VLViewReferenceArguments arguments;
};

class ViewReferences : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The shared manager keeps the routes for the
    // rest of the process.
    static void SetUpTestSuite()
    {
        VLViewReferenceManager::loadMainWindowViewReferences();
        VLViewReferenceManager::loadActivityWindowViewReferences();
    }
    static VLViewReferenceManager& manager() { return VLViewReferenceManager::sharedManager(); }
};

} // namespace

TEST_F(ViewReferences, edgeURLsResolveToTheirRouteAndArguments)
{
    // A trailing slash is ignored after "/repository/ABC" but counts after "branch", where it
    // supplies an empty refName; without it the globbing part has nothing to take and the route
    // does not match. "a%2Fb" must arrive as the one value "a/b", so the path has to be split
    // before it is decoded. "/repository" alone belongs to the activity window, because the main
    // window's route needs an identifier. Static parts are case-sensitive, as "/Repository/ABC"
    // shows.
    const ResolveCase cases[] = {
        {"/repository/ABC/", "mainView.Repository", {{"repositoryIdentifier", "ABC"}}},
        {"/repository/ABC/branch/feature/login",
         "mainView.Repository.Branch",
         {{"repositoryIdentifier", "ABC"}, {"refName", "feature/login"}}},
        {"/repository/ABC/branch", nullptr, {}},
        {"/repository/ABC/branch/",
         "mainView.Repository.Branch",
         {{"repositoryIdentifier", "ABC"}, {"refName", ""}}},
        {"/repository/ABC/blob/1a2b3c/src/main.c",
         "mainView.Repository.Blob",
         {{"repositoryIdentifier", "ABC"}, {"revision", "1a2b3c"}, {"filePath", "src/main.c"}}},
        {"/repository/ABC/file-history/1a2b3c", nullptr, {}},
        {"/services/account/XYZ/info/extra", nullptr, {}},
        {"/Repository/ABC", nullptr, {}},
        {"/repository/A%20B", "mainView.Repository", {{"repositoryIdentifier", "A B"}}},
        {"/repository/ABC/remote-settings/a%2Fb",
         "mainView.Repository.RemoteSettings",
         {{"repositoryIdentifier", "ABC"}, {"remote", "a/b"}}},
        {"/repository", "activityView.Repository", {}},
        {"/services", "mainView.Services", {}},
    };
    for (const ResolveCase& c : cases) {
        const auto reference = manager().viewReferenceForURL(QUrl(QString::fromLatin1(c.url)));
        if (!c.identifier) {
            // The message is evaluated only when the expectation fails, that is when there is a
            // reference, so reading its identifier there is valid.
            EXPECT_FALSE(reference) << c.url << " resolved to " << reference->identifier().toStdString();
            continue;
        }
        // Stops the test before the lines below would read an empty optional.
        ASSERT_TRUE(reference) << c.url;
        EXPECT_EQ(reference->identifier(), c.identifier) << c.url;
        EXPECT_EQ(reference->arguments(), c.arguments) << c.url;
    }
}

TEST_F(ViewReferences, builtURLsResolveToTheSameViewAndArgumentsForEveryRoute)
{
    // Values with spaces, "%", "#", "?", a leading "-" and non-ASCII text survive both ends.
    const VLViewReferenceArguments arguments{
        {"repositoryIdentifier", "5D1E-A B%41"},
        {"account", "acc#1"},
        {"bookmarkIdentifier", "-b?"},
        {"revision", "1a2b3c"},
        {"filePath", "src/d ir/ä.c"},
        {"refName", "feature/löng name"},
        {"remote", "origin%2Fx"},
        {"submodule", "lib"},
    };
    // Written out by hand instead of being read from the manager, so a new route is covered once
    // its identifier is added here. A new argument name needs a value in the set above as well.
    const QStringList identifiers{"mainView.Services",
                                  "mainView.Services.Account.Repositories",
                                  "mainView.Services.Account.PublicKeys",
                                  "mainView.Services.Account.Info",
                                  "mainView.Bookmarks",
                                  "mainView.Bookmark",
                                  "mainView.Repository",
                                  "mainView.Repository.WorkingCopy",
                                  "mainView.Repository.History",
                                  "mainView.Repository.Stashes",
                                  "mainView.Repository.Reflog",
                                  "mainView.Repository.PullRequests",
                                  "mainView.Repository.Settings",
                                  "mainView.Repository.RemoteSettings",
                                  "mainView.Repository.SubmoduleSettings",
                                  "mainView.Repository.FileHistory",
                                  "mainView.Repository.Blame",
                                  "mainView.Repository.Blob",
                                  "mainView.Repository.Tree",
                                  "mainView.Repository.Commit",
                                  "mainView.Repository.Branch",
                                  "mainView.Repository.Tag",
                                  "mainView.Repository.RemoteBranch",
                                  "activityView.Remote",
                                  "activityView.Repository",
                                  "activityView.Service"};
    for (const QString& identifier : identifiers) {
        // The full set goes to every route, and a pattern takes just the arguments it names. The
        // literal "%41" in the repository identifier has to be encoded as "%2541"; if it were
        // decoded twice, it would come back as "A".
        const auto url = manager().viewReferenceURLForIdentifier(identifier, arguments);
        ASSERT_TRUE(url) << identifier.toStdString();
        const auto reference = manager().viewReferenceForURL(*url);
        ASSERT_TRUE(reference) << url->toString().toStdString();
        // The manager returns the first match it meets, so a different identifier here points to
        // two patterns that fit one URL.
        EXPECT_EQ(reference->identifier(), identifier) << url->toString().toStdString();
        // Goes through the resolved arguments, which are a subset of those passed in; comparing
        // the two sets as a whole would fail for every route that leaves some out.
        for (auto argument = reference->arguments().cbegin(); argument != reference->arguments().cend();
             ++argument)
            EXPECT_EQ(argument.value(), arguments.value(argument.key())) << url->toString().toStdString();
    }
}

TEST_F(ViewReferences, buildingNeedsEveryArgumentOfThePattern)
{
    // The pattern also needs filePath, which is left out here, so no partial URL may come back.
    EXPECT_FALSE(manager().viewReferenceURLForIdentifier(
        "mainView.Repository.Blob", {{"repositoryIdentifier", "ABC"}, {"revision", "1"}}));
    EXPECT_FALSE(manager().viewReferenceURLForIdentifier("mainView.Unknown"));
    // The slash inside a globbing argument stays a path separator and is not encoded.
    EXPECT_EQ(manager()
                  .viewReferenceURLForIdentifier("mainView.Repository.Tag",
                                                 {{"repositoryIdentifier", "ABC"}, {"refName", "release/rc"}})
                  ->toString(),
              "/repository/ABC/tag/release/rc");
    // The default toString() would show the space decoded, so the encoded form is asked for
    // explicitly.
    EXPECT_EQ(manager()
                  .viewReferenceURLForIdentifier("mainView.Repository", {{"repositoryIdentifier", "A B"}})
                  ->toString(QUrl::FullyEncoded),
              "/repository/A%20B");
    // A pattern without arguments is built from the default empty set.
    EXPECT_EQ(manager().viewReferenceURLForIdentifier("mainView.Services")->toString(), "/services");
}
