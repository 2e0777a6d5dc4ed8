/*
 * Checks the commit counts per author that the history manager reports at a revision, for one file
 * and for all files. The fixture commits under three author names, and summary() turns each answer
 * into plain lines that compare as a string list. One manager is asked first through its blocking
 * form and then through its handler form. That handler runs off the main thread and passes its
 * lines to the main queue, which the test pumps until they arrive.
 */
#include "MainQueue.h"
#include "MainQueuePump.h"
#include "RepositoryManagerFixture.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"

namespace {

// A missing name or email shows as "?", so it fails the comparison as a readable line.
QStringList summary(const QList<VLGitContribution>& contributions)
{
    QStringList lines;
    for (const VLGitContribution& contribution : contributions)
        lines.append(
            QStringLiteral("%1 <%2> %3")
                .arg(contribution.author().name().value_or("?"), contribution.author().email().value_or("?"))
                .arg(contribution.numberOfCommits()));
    return lines;
}

class FileContributionsTest : public RepositoryManagerFixture {
protected:
    // Ann commits to the file twice, Bob once; Carol only touches a file of her own.
    void commitContributions(const QString& fileName) const
    {
        const QList<std::pair<QString, QString>> commits{{"Ann <ann@example.com>", fileName},
                                                         {"Carol <carol@example.com>", "carol.txt"},
                                                         {"Ann <ann@example.com>", fileName},
                                                         {"Bob <bob@example.com>", fileName}};
        for (const auto& [author, file] : commits) {
            // The new content is the hash of the current HEAD, which changes with each commit, so
            // git finds a change to commit every time.
            folders.writeFile("repo/" + file, folders.git({"rev-parse", "HEAD"}, "repo"));
            // The "--" keeps the file name "-rf" from being read as options.
            folders.git({"add", "--", file}, "repo");
            folders.git({"commit", "--quiet", "--author=" + author, "-m", "change " + file}, "repo");
        }
    }
};

const QStringList twoAuthors{"Ann <ann@example.com> 2", "Bob <bob@example.com> 1"};

} // namespace

TEST_F(FileContributionsTest, theHistoryManagerCountsTheAuthorsOfOneFile)
{
    folders.makeRepository();
    const QStringList fileNames{"notes.txt", "with space.txt", "-rf"};
    for (const QString& fileName : fileNames)
        commitContributions(fileName);
    const auto repository = makeRecord("repo");
    const auto manager = VLGitHistoryManager::managerWithRepository(repository);

    for (const QString& fileName : fileNames) {
        ErrorPtr error;
        const auto contributions = manager->loadContributionsForRevision("main", fileName, 0, &error);
        ASSERT_TRUE(contributions) << qPrintable(fileName) << qPrintable(error->debugDescription());
        EXPECT_EQ(summary(*contributions), twoAuthors) << qPrintable(fileName);
    }
    const auto everyFile = manager->loadContributionsForRevision("main", std::nullopt, 0, nullptr);
    ASSERT_TRUE(everyFile);
    // Three rounds of commits give Ann 3 × 2 and Bob and Carol 3 × 1 each; the remaining commit is
    // the one makeRepository() made.
    EXPECT_EQ(summary(*everyFile),
              (QStringList{"Ann <ann@example.com> 6", "Bob <bob@example.com> 3",
                           "Carol <carol@example.com> 3", "Test Author <author@example.com> 1"}));

    std::optional<QStringList> loaded;
    // Bob made the newest commit to "-rf"; with 1 in place of 0 the answer holds that commit alone
    // and none of Ann's.
    manager->loadContributionsForRevision(
        "main", "-rf", 1, [&](const QList<VLGitContribution>& contributions, const ErrorPtr& error) {
            EXPECT_FALSE(MainQueue::isMainThread());
            EXPECT_FALSE(error);
            const QStringList lines = summary(contributions);
            // The lines go by copy, since the handler may have returned before the main thread
            // stores them.
            MainQueue::async([&loaded, lines] { loaded = lines; });
        });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(*loaded, QStringList{"Bob <bob@example.com> 1"});
}
