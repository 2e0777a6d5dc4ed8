/*
 * Feeds search patterns to three autocomplete providers and compares the paths they suggest, order
 * included. Two of them search the files changed by a commit and take a loaded changeset; the
 * third searches the tree of a commit and takes a repository, a hash and optionally a folder.
 * load() is the way into all three: it sets the pattern, reloads and pumps the main queue until
 * the completion handler has delivered. Tests reuse a provider from pattern to pattern, so what an
 * earlier load left behind is under test too.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLCommitFileAutocompleteItemController.h"
#include "VLGitChangeset.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLGitTreeEntry.h"
#include "VLHistoryChangesetFileAutocompleteItemController.h"
#include "VLHistoryTreeFileAutocompleteItemController.h"

#include <functional>

namespace {

class FileSuggestionsTest : public ModelFixture {
protected:
    // A commit that renames legacy.c to modern.c, adds src/lib/util.c, util/other.c and a file with
    // a space and a leading "-".
    std::shared_ptr<VLGitRepository> makeCommits()
    {
        folders.makeRepository("repo", false);
        folders.writeFile("repo/legacy.c", "int kept(void) { return 1; }\nint also(void) { return 2; }\n");
        folders.commitAll("repo", "root");
        folders.git({"mv", "--", "legacy.c", "modern.c"}, "repo");
        folders.writeFile("repo/src/lib/util.c", "u\n");
        folders.writeFile("repo/util/other.c", "o\n");
        folders.writeFile("repo/util/-odd name.txt", "n\n");
        folders.commitAll("repo", "second");
        return makeRecord("repo");
    }

    static QStringList suggestions(const QList<VLAutocompleteItemPtr>& items)
    {
        QStringList texts;
        for (const VLAutocompleteItemPtr& item : items)
            texts.append(item->suggestion());
        return texts;
    }

    // Sets the pattern, reloads and waits for the rows the completion handler gets.
    static QStringList load(VLAutocompleteItemController& provider, const QString& pattern)
    {
        provider.setSearchPattern(pattern);
        // Stays unset until the handler runs, which tells an answer without rows from no answer at
        // all.
        std::optional<QList<VLAutocompleteItemPtr>> delivered;
        provider.reloadWithCompletionHandler([&](const QList<VLAutocompleteItemPtr>& items) { delivered = items; });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return delivered.has_value(); }, 20000)) << pattern.toStdString();
        // After a timeout the placeholder equals none of the expected lists, so the caller's
        // comparison fails even where no rows are expected.
        return delivered ? suggestions(*delivered) : QStringList{QStringLiteral("(none)")};
    }
};

} // namespace

TEST_F(FileSuggestionsTest, changedFilesMatchByNameOldNameOrPathAndRankTheShorterMatchFirst)
{
    const auto repository = makeCommits();
    ErrorPtr error;
    // HEAD is the second commit, so the changeset holds the rename and the three added files.
    const std::shared_ptr<const VLGitChangeset> changeset =
        VLGitHistoryManager::managerWithRepository(repository)->loadChangesetForRevision("HEAD", {}, nullptr, &error);
    ASSERT_TRUE(changeset) << (error ? error->localizedDescription().toStdString() : "");

    VLHistoryChangesetFileAutocompleteItemController history;
    history.setChangeset(changeset);
    VLCommitFileAutocompleteItemController commit;
    commit.setChangeset(changeset);
    const struct {
        const char* pattern;
        QStringList expected;
    } cases[] = {
        // The old name finds the renamed file, offered under its new path.
        {"legacy", {"modern.c"}},
        // A name match (util.c) before one on the path alone (util/…), shorter names first.
        {"util", {"src/lib/util.c", "util/other.c", "util/-odd name.txt"}},
        {"-odd", {"util/-odd name.txt"}},
        {"zzz", {}},
    };
    // Both providers must give the same rows in the same order, so one table serves them. Each
    // keeps its state through the patterns: "zzz" has to clear the row that "-odd" left. The casts
    // give the braced list a single element type, without which it can't be deduced.
    for (VLAutocompleteItemController* provider : {static_cast<VLAutocompleteItemController*>(&history),
                                                   static_cast<VLAutocompleteItemController*>(&commit)})
        for (const auto& testCase : cases)
            EXPECT_EQ(load(*provider, QString::fromUtf8(testCase.pattern)), testCase.expected) << testCase.pattern;

    // Each row stands for its entry; an empty pattern keeps the last rows.
    load(history, "legacy");
    // The table ended on "zzz", which leaves no rows, so "legacy" was loaded again to give first()
    // a row to take.
    const auto entry = history.items().first()->representedObject().value<std::shared_ptr<const VLGitChangesetEntry>>();
    ASSERT_TRUE(entry);
    // value_or() turns a missing old path into an empty string, so the comparison fails without an
    // exception.
    EXPECT_EQ(entry->oldFilePath.value_or(QString()), "legacy.c");
    EXPECT_EQ(load(history, QString()), QStringList{"modern.c"});
    // Unlike an empty pattern, reset() does drop the rows.
    history.reset();
    EXPECT_TRUE(history.items().isEmpty());
}

TEST_F(FileSuggestionsTest, theTreesFilesAreThoseBelowItsFolderAtItsCommit)
{
    const auto repository = makeCommits();
    const QString first = QString::fromLatin1(folders.git({"rev-parse", "HEAD~1"}, "repo").trimmed());
    const QString second = QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
    VLHistoryTreeFileAutocompleteItemController tree;
    tree.setRepository(repository);
    tree.setRevision(second);
    QStringList all = load(tree, "c");
    // Only the set of files matters for this pattern, so the order is evened out. The folder src
    // has a "c" in its name as well and must not turn up.
    all.sort();
    // Files only, at any depth.
    EXPECT_EQ(all, (QStringList{"modern.c", "src/lib/util.c", "util/other.c"}));
    tree.setFilePath("util");
    // The file modern.c has an "o" too but lies outside util. The paths still start at the top of
    // the repository, not at the folder.
    EXPECT_EQ(load(tree, "o"), (QStringList{"util/other.c", "util/-odd name.txt"}));
    const auto entry = tree.items().first()->representedObject().value<std::shared_ptr<const VLGitTreeEntry>>();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->filePath(), "util/other.c");
    tree.setFilePath(QString());
    tree.setRevision(first);
    // An empty folder path lifts the limit set above. At the first commit the file still has its
    // old name and is the only one.
    EXPECT_EQ(load(tree, "c"), QStringList{"legacy.c"});
    // No commit: nothing, and no git.
    tree.setRevision("HEAD");
    // The handler still has to be called, with an empty list: a provider that stayed silent would
    // run into the timeout in load().
    EXPECT_EQ(load(tree, "c"), QStringList{});
}

// Files that match alike come in the order of their paths, the same on every keystroke.
TEST_F(FileSuggestionsTest, filesThatMatchAlikeComeInTheOrderOfTheirPaths)
{
    folders.makeRepository("repo", false);
    QStringList expected;
    // Two-digit numbers make the names equally long, and "uber" matches them at the same place, so
    // only the path is left to decide. The files are written out of order, so the order of
    // creation can't pass for the sorted one.
    for (const int number : {30, 50, 40, 20, 70, 60, 10, 80}) {
        const QString path = QStringLiteral("notes/Über %1.md").arg(number);
        folders.writeFile("repo/" + path, "n\n");
        expected.append(path);
    }
    folders.commitAll("repo", "notes");
    expected.sort();
    VLHistoryTreeFileAutocompleteItemController tree;
    tree.setRepository(makeRecord("repo"));
    tree.setRevision(QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed()));
    // The pattern also has to match "Über" despite its case and accent. Joined strings make a
    // wrong order easy to read in the failure text.
    EXPECT_EQ(load(tree, "uber").join(", ").toStdString(), expected.join(", ").toStdString());
}
