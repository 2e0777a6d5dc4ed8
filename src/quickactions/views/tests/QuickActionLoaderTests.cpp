/*
 * Runs the palette's row loaders against git repositories made by the fixture and checks which
 * rows come, in what order and how often git is asked. A test prepares a repository, reloads the
 * record where git changed it behind the loader's back, then sends a loader through a full cycle
 * and compares titles. Tests that care about timing or the number of listings swap the default git
 * binary for a logging script, which teardown takes out again. The last test needs no repository
 * and calls the file filter directly on entries built in memory.
 */
#include "QuickActionsFixture.h"
#include "UserDefaults.h"
#include "VLGitStash.h"
#include "VLGitUserProfile.h"
#include "VLQuickActionBranchObjectItemLoader.h"
#include "VLQuickActionCommitObjectItemLoader.h"
#include "VLQuickActionConfiguration.h"
#include "VLQuickActionNavigationObjectItemLoader.h"
#include "VLQuickActionRemoteBranchObjectItemLoader.h"
#include "VLQuickActionRemoteObjectItemLoader.h"
#include "VLQuickActionStashObjectItemLoader.h"
#include "VLQuickActionSubmoduleObjectItemLoader.h"
#include "VLQuickActionTagObjectItemLoader.h"
#include "VLQuickActionTreeEntryItemLoader.h"
#include "VLQuickActionUserProfileObjectItemLoader.h"
#include "ZODivBinary.h"

#include <QCryptographicHash>
#include <QDir>
#include <any>

namespace {

using Items = VLQuickActionObjectItemLoader::Items;

// Keeps the order of the rows, so comparing the result with a list checks the ranking too. The
// cast is unchecked: each item must be a VLQuickActionObjectItem.
QStringList titlesOf(const Items& items)
{
    QStringList titles;
    for (const auto& item : items)
        titles << std::static_pointer_cast<VLQuickActionObjectItem>(item)->title();
    return titles;
}

class LoaderTest : public QuickActionsFixture {
protected:
    void SetUp() override
    {
        QuickActionsFixture::SetUp();
        VLQuickActionConfiguration().configure();
    }

    // One cycle as the item controller runs it; the rows its handler got.
    Items load(VLQuickActionObjectItemLoader& loader, const QString& text,
               const std::shared_ptr<VLGitRepository>& repository)
    {
        // Rows of an earlier cycle stay in the loader until a cancel, and a reload adds to them. A
        // test that reuses one loader for many texts relies on this line.
        loader.cancel();
        loader.setRepository(repository);
        loader.setSearchString(text);
        loader.setItem(nullptr);
        loader.update();
        // The optional tells a handler that came with no rows from one that has not come yet. The
        // wait below needs that difference, since an empty list is a valid result.
        std::optional<Items> delivered;
        loader.reloadWithCompletionHandler([&](const Items& items, const ErrorPtr&) { delivered = items; });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return delivered.has_value(); })) << text.toStdString();
        return delivered.value_or(Items());
    }
    // Reads the fixture's record at the time of the call, so a load after reloadRecord() works on
    // the reloaded state.
    Items load(VLQuickActionObjectItemLoader& loader, const QString& text)
    {
        return load(loader, text, record);
    }

    // Every later git goes through a wrapper that logs its arguments (and waits first for a
    // listing while `slowListing` exists; while `heldListing` exists, it holds a listing back after
    // its first 200,000 bytes).
    QString installGitLog()
    {
        // Call this at most once in a test: a second call would save the wrapper itself as the
        // former binary, and teardown would put that back.
        const QString log = folders.path("git.log");
        const QString wrapper = folders.path("logging/git");
        const QByteArray git = QFile::encodeName(QStandardPaths::findExecutable("git"));
        const QByteArray held = QFile::encodeName(folders.path("heldListing"));
        const QByteArray listing = QFile::encodeName(folders.path("listing"));
        QDir().mkpath(folders.path("logging"));
        QFile script(wrapper);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The script logs the arguments on one line, then treats a listing specially. With
        // slowListing it sleeps two seconds and goes on. With heldListing it lets git write the
        // whole listing to a file, sends bytes 1 to 200,000, polls every 50 ms until the flag file
        // is gone, and sends the rest; tail counts from 1, so +200001 neither drops nor repeats a
        // byte. Any other command is handed to the real git by exec, which keeps its output and
        // exit status.
        script.write("#!/bin/sh\necho \"$*\" >> '" + QFile::encodeName(log) +
                     "'\ncase \"$*\" in *ls-tree*) [ -e '" + QFile::encodeName(folders.path("slowListing")) +
                     "' ] && sleep 2\nif [ -e '" + held + "' ]; then " + git + " \"$@\" > '" + listing +
                     "' || exit 1; head -c 200000 '" + listing + "'; while [ -e '" + held +
                     "' ]; do sleep 0.05; done; exec tail -c +200001 '" + listing + "'; fi;; esac\nexec " +
                     git + " \"$@\"\n");
        // Closing flushes the script and gives up the write handle; Linux refuses to execute a
        // file that is still open for writing.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_formerGit = ZODivBinary::defaultGitBinary();
        ZODivBinary::setDefaultGitBinary(ZODivBinary::gitBinaryWithPath(wrapper));
        return log;
    }
    // Counts how often "ls-tree" occurs in the logged arguments. The first wrapped command creates
    // the log, so a log that cannot be opened counts as no listing.
    int listingsIn(const QString& log) const
    {
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        return int(file.readAll().count("ls-tree"));
    }
    void TearDown() override
    {
        // Only the outer optional is tested. An empty inner one is a former value as well and is
        // put back as such. This comes before the base teardown, so the default no longer names
        // the script in the test's folder when the fixture is taken down.
        if (m_formerGit)
            ZODivBinary::setDefaultGitBinary(*m_formerGit);
        QuickActionsFixture::TearDown();
    }

private:
    // The outer optional is set once the wrapper is installed; the inner one is the default binary
    // from before, which may itself be empty.
    std::optional<std::optional<ZODivBinary>> m_formerGit;
};

} // namespace

TEST_F(LoaderTest, eachFamilyListsItsRecordsMatchedOnWhatWasTypedAndSomeOnlyOnceSomethingIs)
{
    VLQuickActionNavigationObjectItemLoader navigation;
    VLQuickActionBranchObjectItemLoader branches;
    VLQuickActionTagObjectItemLoader tags;
    VLQuickActionRemoteBranchObjectItemLoader remoteBranches;
    VLQuickActionStashObjectItemLoader stashes;
    VLQuickActionRemoteObjectItemLoader remotes;
    VLQuickActionSubmoduleObjectItemLoader submodules;
    // A stash saved without a message goes by the one git wrote for it.
    folders.writeFile("repo/README.md", "again\n");
    // The file written above gives git a change to stash; with a clean working tree no stash would
    // be made.
    folders.git({"stash", "push", "-q"}, "repo");
    reloadRecord();
    // Git's own message contains an abbreviated commit hash, so the expected title is read from
    // the stash's reflog instead of being written out here.
    const QString unnamedStash =
        QString::fromUtf8(folders.git({"log", "-g", "-1", "--format=%gs", "refs/stash"}, "repo").trimmed());
    ASSERT_TRUE(unnamedStash.startsWith("WIP on main: ")) << unnamedStash.toStdString();
    // Typed letters need only occur in order, whatever their case: "fsearch" finds feature/search
    // across "eature/", and "wipmain" finds "WIP on main: ..." across the spaces. Tags, remote
    // branches and stashes expect no rows for an empty text, whereas the other families list all
    // theirs.
    const struct {
        VLQuickActionObjectItemLoader* loader;
        QString text;
        QStringList titles;
    } cases[] = {
        {&navigation, "", {"Working Copy", "History", "Stashes", "Pull Requests", "Settings"}},
        {&navigation, "hist", {"History"}},
        {&navigation, "sett", {"Settings"}},
        {&branches, "", {"main", "-x", "bugfix", "feature/login", "feature/search"}},
        {&branches, "fsearch", {"feature/search"}},
        {&branches, "zzz", {}},
        {&tags, "", {}},
        {&tags, "v2", {"v2.0-feature"}},
        {&remoteBranches, "", {}},
        {&remoteBranches, "login", {"origin/feature/login"}},
        {&stashes, "", {}},
        {&stashes, "work", {"feature work in progress"}},
        {&stashes, "wipmain", {unnamedStash}},
        {&remotes, "", {"origin"}},
        {&submodules, "", {"libs/sublib"}},
        {&submodules, "slib", {"libs/sublib"}},
        {&submodules, "zzz", {}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(titlesOf(load(*row.loader, row.text)), row.titles) << row.text.toStdString();

    // Without a repository nothing is listed, and the handler still comes.
    for (const auto& row : cases)
        EXPECT_TRUE(load(*row.loader, row.text, nullptr).isEmpty());

    const auto stash = std::static_pointer_cast<VLQuickActionObjectItem>(load(stashes, "work").first());
    EXPECT_EQ(stash->subTitle(), "main");
    // The reflog is listed when the sidebar shows it.
    UserDefaults::standardUserDefaults().setValue(QStringLiteral("VLUserDefaultsShowReflogInSidebar"), true);
    // The same loader is used again, so the setting has to be read at each load and not just when
    // the loader is made.
    EXPECT_TRUE(titlesOf(load(navigation, "")).contains("Reflog"));
    // Two cycles without a cancel list every record twice.
    branches.cancel();
    branches.setRepository(record);
    branches.setSearchString("bugfix");
    // An empty handler is allowed here. The rows are read right after the two calls without
    // pumping the main queue, so branch rows must be in place when the reload returns.
    branches.reloadWithCompletionHandler({});
    branches.reloadWithCompletionHandler({});
    EXPECT_EQ(titlesOf(branches.items()), (QStringList{"bugfix", "bugfix"}));
}

// A bare repository's sidebar has no stashes, pull requests or reflog, nor has its palette.
TEST_F(LoaderTest, aBareRepositoryListsTheWorkingCopysFolderHistoryAndSettings)
{
    // With the setting on, a missing Reflog row can only come from the repository being bare.
    UserDefaults::standardUserDefaults().setValue(QStringLiteral("VLUserDefaultsShowReflogInSidebar"), true);
    VLQuickActionNavigationObjectItemLoader navigation;
    EXPECT_EQ(titlesOf(load(navigation, "", makeRepositoryRecord(RepositoryState::Bare, "bare.git"))),
              (QStringList{"Working Copy", "History", "Settings"}));
}

TEST_F(LoaderTest, profilesMatchOnNameEmailOrTitleWithoutARepository)
{
    VLGitUserProfile::gitUserProfileWithTitle("Work", "Jane Doe", "jane@work.example", "", mainContext());
    VLGitUserProfile::gitUserProfileWithTitle("Home", "Jane", "jd@home.example", "", mainContext());
    ASSERT_TRUE(mainContext().save(nullptr));
    VLQuickActionUserProfileObjectItemLoader profiles;
    // The expected order is that of creation; sorting by title would put Home first.
    EXPECT_EQ(titlesOf(load(profiles, "", nullptr)), (QStringList{"Work", "Home"}));
    EXPECT_EQ(titlesOf(load(profiles, "home", nullptr)), QStringList{"Home"});
    EXPECT_EQ(titlesOf(load(profiles, "janedoe", nullptr)), QStringList{"Work"});
    EXPECT_EQ(titlesOf(load(profiles, "jdhome", nullptr)), QStringList{"Home"});
    const auto row =
        std::static_pointer_cast<VLQuickActionObjectItem>(load(profiles, "work", nullptr).first());
    EXPECT_EQ(row->subTitle(), "Jane Doe <jane@work.example>");
}

TEST_F(LoaderTest, commitsAreFoundByHashOrInHEADsMessagesAndAFailedQueryStillEndsTheCycle)
{
    // Resolved before the commits below are added, since they move HEAD and HEAD~2 would then be
    // another commit.
    const QString hash = QString::fromLatin1(folders.git({"rev-parse", "HEAD~2"}, "repo").trimmed());
    ASSERT_EQ(QString::fromLatin1(folders.git({"log", "-1", "--format=%s", hash}, "repo").trimmed()),
              "Commit 150");
    const QString login =
        QString::fromLatin1(folders.git({"log", "-1", "--format=%H", "--grep=login"}, "repo").trimmed());
    // A word of hexadecimal letters is a message too.
    folders.git({"commit", "-q", "--allow-empty", "-m", "Tests added for the cart"}, "repo");
    // Typed text is text, not a pattern: "(" and "." are those characters.
    folders.git({"commit", "-q", "--allow-empty", "-m", "Fix(cart): totals"}, "repo");
    // Made shared, as the configuration makes it: its queries reach it back through a weak reference.
    const auto loader = std::make_shared<VLQuickActionCommitObjectItemLoader>();
    auto& commits = *loader;
    // Five hexadecimal digits are enough for a hash, in either case, and four are not. "added"
    // consists of such digits but has to fall through to the messages. The login hash with a "0"
    // appended has 41 digits and must not match by its first 40. "Commit" expects exactly 100 rows
    // from Commit 150 on. "Commit.150" would find "Commit 150" if the dot were a pattern, so it
    // expects none.
    const struct {
        QString text;
        int count;
        QString firstTitle;
    } cases[] = {
        {"", 0, {}},
        {"abcd", 0, {}},
        {login, 1, "Add the login form"},
        {login.left(7).toUpper(), 1, "Add the login form"},
        {hash.left(5), 1, "Commit 150"},
        {"added", 1, "Tests added for the cart"},
        {QString(64, 'f'), 0, {}},
        {login + "0", 0, {}},
        {"login form", 1, "Add the login form"},
        {"Commit", 100, "Commit 150"},
        {"fix(", 1, "Fix(cart): totals"},
        {"Commit.150", 0, {}},
    };
    for (const auto& row : cases) {
        const Items items = load(commits, row.text);
        EXPECT_EQ(items.size(), row.count) << row.text.toStdString();
        // A wrong count does not stop the test, so the check for an empty list keeps first() from
        // being called on one.
        if (row.count > 0 && !items.isEmpty()) {
            EXPECT_EQ(titlesOf(items).first(), row.firstTitle) << row.text.toStdString();
        }
    }
    // A repository without commits has no HEAD to search.
    const auto empty = makeRepositoryRecord(RepositoryState::NoCommits, "empty");
    // The wait inside load() also checks that the handler comes although there is no HEAD to
    // query.
    EXPECT_TRUE(load(commits, "Commit", empty).isEmpty());
}

TEST_F(LoaderTest, typedDigitsFindTheCommitOfThatHashNotATagOfThatNameAndEveryCommitOfAnAmbiguousOne)
{
    const QString hash = QString::fromLatin1(folders.git({"rev-parse", "HEAD~2"}, "repo").trimmed());
    // Git resolves a ref name before an abbreviated hash, so these seven digits given to it as
    // they are would mean the tag, and with it HEAD.
    folders.git({"tag", hash.left(7), "HEAD"}, "repo");
    // Two commits whose hashes share their first five digits, found by hashing candidates here.
    const QByteArray emptyTree =
        folders.git({"hash-object", "-t", "tree", "-w", "/dev/null"}, "repo").trimmed();
    // Maps the first five hash digits to the commit text that gave them. There are 16^5 =
    // 1,048,576 such prefixes, so a repeat can be expected after roughly 1,300 candidates. Author
    // and dates are fixed, which makes each run find the same pair.
    QHash<QByteArray, QByteArray> bodyOfPrefix;
    QList<QByteArray> twins;
    for (int number = 0; twins.isEmpty(); ++number) {
        const QByteArray body = "tree " + emptyTree +
                                "\nauthor A <a@example.com> 1700000000 +0000\ncommitter A <a@example.com> "
                                "1700000000 +0000\n\nTwin " +
                                QByteArray::number(number) + "\n";
        // Git names an object by the hash of its type, size, a zero byte and the content. The zero
        // byte is added as a char because a string literal would end at it.
        const QByteArray object = "commit " + QByteArray::number(body.size()) + '\0' + body;
        const QByteArray prefix = QCryptographicHash::hash(object, QCryptographicHash::Sha1).toHex().left(5);
        // The lookup has to come before the insert below, which replaces the earlier text under
        // the same prefix; the other way round, both twins would be the same commit.
        if (bodyOfPrefix.contains(prefix))
            twins = {bodyOfPrefix[prefix], body};
        bodyOfPrefix.insert(prefix, body);
    }
    QString twinHash;
    for (const QByteArray& body : twins) {
        QFile file(folders.path("twin"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body);
        file.close();
        // Writes the commit as an object without any ref to it, so a search through HEAD's history
        // could not find it. The hash of the last twin is kept, but either would do, as only the
        // shared five digits are typed.
        twinHash = QString::fromLatin1(
            folders.git({"hash-object", "-t", "commit", "-w", folders.path("twin")}, "repo").trimmed());
    }
    const auto loader = std::make_shared<VLQuickActionCommitObjectItemLoader>();
    EXPECT_EQ(titlesOf(load(*loader, hash.left(7))), QStringList{"Commit 150"});
    QStringList twinTitles = titlesOf(load(*loader, twinHash.left(5)));
    twinTitles.sort();
    EXPECT_EQ(twinTitles.size(), 2);
    // value() gives an empty string for a missing entry, so this line fails without an
    // out-of-range access when fewer than two rows came.
    EXPECT_TRUE(twinTitles.value(0).startsWith("Twin ") && twinTitles.value(1).startsWith("Twin "))
        << twinTitles.join(", ").toStdString();
}

TEST_F(LoaderTest, filesRankNameMatchesAboveAndListOnceAHeadWhileTypingOnlyFilters)
{
    // Installed before the loader's first listing so that the counts below include it.
    const QString log = installGitLog();
    const auto loader = std::make_shared<VLQuickActionTreeEntryItemLoader>();
    auto& files = *loader;
    EXPECT_TRUE(load(files, "").isEmpty());
    EXPECT_EQ(titlesOf(load(files, "loginform")), QStringList{"LoginForm.cpp"});
    // A name match ranks above a match through the path alone.
    EXPECT_EQ(titlesOf(load(files, "login")), (QStringList{"LoginForm.cpp", "guide.md"}));
    // "src" matches the files below src only through their paths: the shorter path first.
    EXPECT_EQ(titlesOf(load(files, "src")), (QStringList{"LoginForm.cpp", "feature flags.txt"}));
    const Items odd = load(files, "txt");
    const QStringList oddTitles = titlesOf(odd);
    for (const char* name : {"-dash.txt", "new\nline.txt", "feature flags.txt"})
        EXPECT_TRUE(oddTitles.contains(name)) << name;
    EXPECT_EQ(oddTitles.size(), 4) << "the name that is not UTF-8 is listed too";
    // Each file row carries the full hash of the commit whose tree was listed, so that what is
    // done with a row refers to that commit.
    const QString head = QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
    for (const auto& item : odd)
        EXPECT_EQ(std::static_pointer_cast<VLQuickActionObjectItem>(item)->userInfo().value("revision"),
                  head);
    // Each load above began with a cancel and set the repository again, so neither of these may
    // throw away the listing held for the same HEAD.
    EXPECT_EQ(listingsIn(log), 1) << "typing filters the listing it holds";

    // A new HEAD commit is listed anew.
    folders.writeFile("repo/NEWS.md", "news\n");
    folders.commitAll("repo", "News");
    // The loader learns of the new HEAD through the record; the commit on disk alone does not show
    // there.
    reloadRecord();
    EXPECT_EQ(titlesOf(load(files, "news")), QStringList{"NEWS.md"});
    EXPECT_EQ(listingsIn(log), 2);
}

TEST_F(LoaderTest, aListingSupersededBeforeItArrivesIsDropped)
{
    installGitLog();
    folders.writeFile("slowListing", "");
    const auto loader = std::make_shared<VLQuickActionTreeEntryItemLoader>();
    auto& files = *loader;
    files.setRepository(record);
    files.setSearchString("readme");
    files.update();
    int firstCalls = 0;
    files.reloadWithCompletionHandler([&](const Items&, const ErrorPtr&) { ++firstCalls; });
    // Listings started from here on find no flag and run at full speed, so the newer one can
    // finish while the first still sleeps.
    QFile::remove(folders.path("slowListing"));
    EXPECT_EQ(titlesOf(load(files, "dash")), QStringList{"-dash.txt"});
    // The slow listing ends later, and nothing of it shows.
    QTest::qWait(2500);
    // The wait outlasts the script's two-second sleep, and draining then runs whatever the late
    // listing queued. Without both, the checks below could pass before it had a chance to arrive.
    drainMainQueue();
    // A superseded cycle's handler is not called at all, not even with an empty list.
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(titlesOf(files.items()), QStringList{"-dash.txt"});
}

TEST_F(LoaderTest, aLargeListingShowsItsFirstRowsWhileGitListsAndOnlyTheNewestFilterShows)
{
    // A fast-import stream makes one commit with 6,000 files in ten folders without writing them
    // to disk first. The number after "data" is the exact byte count of what follows: 5 for
    // "files", 2 for "x" and its newline.
    QByteArray stream =
        "commit refs/heads/main\ncommitter T <t@example.com> 1700000000 +0000\ndata 5\nfiles\n";
    for (int file = 0; file < 6000; ++file)
        stream += "M 100644 inline d" + QByteArray::number(file % 10) + "/file" + QByteArray::number(file) +
                  ".txt\ndata 2\nx\n";
    folders.makeRepositoryFromFastImport(stream + '\n', "big");
    // The import creates only objects and the branch; the checkout fills the working tree.
    folders.git({"checkout", "-q", "main"}, "big");
    const auto big = makeRecord("big");
    bool reloaded = false;
    VLGitRepositoryController::sharedControllerForRepository(big)->reloadWithOptions(
        VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { reloaded = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
    const auto loader = std::make_shared<VLQuickActionTreeEntryItemLoader>();
    // The first listing comes in many batches, each filtered as it arrives: the best rows of the
    // first show while git still lists, and the rows at the end are those of the kept listing
    // filtered whole.
    installGitLog();
    // The flag has to exist before the reload starts git. The hashes of 6,000 entries alone take
    // 240,000 characters, so the first 200,000 bytes are never the whole listing.
    folders.writeFile("heldListing", "");
    Items interim;
    // Each interim delivery replaces the one before, so interim ends up with the last set shown
    // before completion.
    loader->setInterimItemsHandler([&](const Items& rows) { interim = rows; });
    loader->setRepository(big);
    loader->setSearchString("file1");
    loader->update();
    std::optional<Items> streamed;
    loader->reloadWithCompletionHandler([&](const Items& rows, const ErrorPtr&) { streamed = rows; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !interim.isEmpty(); }, 30000));
    EXPECT_FALSE(streamed) << "the listing is held back";
    QFile::remove(folders.path("heldListing"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return streamed.has_value(); }, 30000));
    const Items kept = load(*loader, "file1", big);
    // Names beginning with "file1" number 1 + 10 + 100 + 1,000 = 1,111 below 6,000, so a list cut
    // off at a thousand rows would fail here.
    ASSERT_GT(streamed->size(), 1000);
    EXPECT_EQ(titlesOf(*streamed), titlesOf(kept));
    EXPECT_EQ(titlesOf(*streamed).first(), "file1.txt");
    // Interim rows may be fewer and ranked differently, but none may vanish from the final result.
    for (const QString& title : titlesOf(interim))
        EXPECT_TRUE(titlesOf(kept).contains(title)) << title.toStdString();
    EXPECT_EQ(
        std::static_pointer_cast<VLQuickActionObjectItem>(interim.first())->userInfo().value("revision"),
        std::static_pointer_cast<VLQuickActionObjectItem>(kept.first())->userInfo().value("revision"));
    EXPECT_EQ(titlesOf(load(*loader, "file5999", big)), QStringList{"file5999.txt"});

    // The typing goes on before the worker is done: only the newest text's rows come.
    loader->cancel();
    loader->setSearchString("file1234");
    loader->update();
    int superseded = 0;
    loader->reloadWithCompletionHandler([&](const Items&, const ErrorPtr&) { ++superseded; });
    // The load starts with a cancel while the work for "file1234" may still be under way; its
    // result must not reach the superseded handler or the rows.
    const Items rows = load(*loader, "file4321.", big);
    EXPECT_EQ(titlesOf(rows), QStringList{"file4321.txt"});
    drainMainQueue();
    EXPECT_EQ(superseded, 0);
    EXPECT_EQ(titlesOf(loader->items()), QStringList{"file4321.txt"});
}

// A large listing is filtered in parts on several threads: the rows are those of one ranking over
// the whole listing, equal scores in the listing's order across the parts' borders.
TEST(TreeEntryFilterTest, aListingFilteredInPartsRanksAsOneList)
{
    QList<VLGitTreeEntry> entries;
    QStringList names;
    // Appends to both lists together: the filter takes names[i] as the file name of entries[i], so
    // they must stay equally long and in the same order.
    const auto add = [&](const QString& path) {
        entries.append(VLGitTreeEntry({}, path, QString(40, QLatin1Char('a')), VLGitFileMode::RegularFile,
                                      VLGitObjectType::Blob));
        names.append(entries.last().fileName());
    };
    // Names of one length score alike; the few short ones at the end rank first.
    for (int file = 0; file < 40000; ++file)
        add(QStringLiteral("d%1/file%2.txt").arg(file % 7).arg(file, 5, 10, QLatin1Char('0')));
    // This entry has no "file" in its name or path and drops out, leaving 40,002 rows of 40,003
    // entries. The next two tie with each other, and y stands before x to tell listing order from
    // alphabetical order.
    add(QStringLiteral("z/other.txt"));
    add(QStringLiteral("y/file.txt"));
    add(QStringLiteral("x/file.txt"));
    const Items rows =
        VLQuickActionTreeEntryItemLoader::makeItems(entries, names, "file", "abc", nullptr, false);
    ASSERT_EQ(rows.size(), 40002);
    QStringList expected{"y/file.txt", "x/file.txt"};
    // Built while the entries still exist, since the list is emptied before the rows are read.
    for (int file = 0; file < 40000; ++file)
        expected << entries[file].filePath();
    // The rows keep the entries they show when the listing they came from goes.
    entries = {};
    QStringList paths;
    // any_cast needs the exact stored type, including the const, and throws for any other.
    for (const auto& row : rows)
        paths << std::any_cast<std::shared_ptr<const VLGitTreeEntry>>(
                     std::static_pointer_cast<VLQuickActionObjectItem>(row)->representedObject())
                     ->filePath();
    EXPECT_EQ(paths, expected);
    EXPECT_EQ(std::static_pointer_cast<VLQuickActionObjectItem>(rows.last())->userInfo().value("revision"),
              "abc");
}
