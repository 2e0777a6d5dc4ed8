/*
 * Saves the record of a merge, lets git make the same merge, and compares the stored message with
 * the MERGE_MSG file that git leaves. One temporary repository serves all the rows, so the order
 * inside the loop matters: save, read back with find, merge without committing, compare, then
 * abort and discard. The next row thus starts with neither a merge in progress nor a record.
 */
#include "Error.h"
#include "TemporaryRepository.h"
#include "ZODivMergeSafeguard.h"
#include "ZODivRepository.h"

#include <QFile>
#include <gtest/gtest.h>

// The record of a merge keeps the message git's own merge makes for what is merged, however it was
// named and into whichever branch: a merge put back in progress commits what git would have.
TEST(ZODivMergeSafeguard, keepsTheMessageGitsMergeWritesForEachKindOfRevision)
{
    TemporaryRepository temp;
    const QString path = temp.makeRepository();
    temp.writeFile("repo/a.txt", "a\n");
    temp.commitAll("repo", "Base");
    temp.git({"switch", "-q", "-c", "feature"}, "repo");
    temp.writeFile("repo/f.txt", "f\n");
    temp.commitAll("repo", "Feature");
    // An annotated tag is an object with its own hash, so the v1 row passes only if
    // mergedCommitHash gives the commit behind the tag.
    temp.git({"tag", "-a", "-m", "Release", "v1"}, "repo");
    // Writing the ref directly gives origin/feature a commit to resolve to without a remote or a
    // fetch.
    temp.git({"update-ref", "refs/remotes/origin/feature", "feature"}, "repo");
    temp.git({"switch", "-q", "main"}, "repo");
    temp.git({"switch", "-q", "-c", "topic"}, "repo");
    const QString hash = QString::fromLatin1(temp.git({"rev-parse", "feature"}, "repo").trimmed());
    const struct {
        const char* branch;
        QString revision;
    } cases[] = {
        {"main", "feature"}, {"topic", "feature"}, {"main", "origin/feature"}, {"main", "v1"}, {"main", hash},
    };
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(path);
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.branch) + " " + row.revision.toStdString());
        temp.git({"switch", "-q", row.branch}, "repo");
        ErrorPtr error;
        const std::optional<ZODivMergeSafeguard> safeguard =
            ZODivMergeSafeguard::saveForMerge(repository, row.revision, false, &error);
        ASSERT_TRUE(safeguard) << (error ? qPrintable(error->debugDescription()) : "");
        const std::optional<ZODivMergeSafeguard> found = ZODivMergeSafeguard::find(repository);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->mergedCommitHash(), hash);
        EXPECT_FALSE(found->fastForwards());
        // Both branches are ancestors of feature, so a plain merge would fast-forward and write no
        // message. With --no-ff a real merge is made, and --no-commit stops it while MERGE_MSG is
        // still there to read.
        temp.git({"merge", "-q", "--no-commit", "--no-ff", row.revision}, "repo");
        QFile written(path + "/.git/MERGE_MSG");
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(found->message().toStdString(), written.readAll().toStdString());
        // git refuses to switch branches during a merge, so the next row depends on this abort.
        temp.git({"merge", "--abort"}, "repo");
        found->discard();
        EXPECT_FALSE(ZODivMergeSafeguard::mayBeIn(path + "/.git"));
    }
}
