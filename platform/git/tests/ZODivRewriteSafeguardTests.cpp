#include "Error.h"
#include "TemporaryRepository.h"
#include "ZODivRewriteSafeguard.h"

#include <gtest/gtest.h>

// A file the saved changes add is in the way only when that very file is untracked now: "*.txt" is
// that one name, and an untracked text file beside it was the user's before and stays so.
TEST(ZODivRewriteSafeguard, aNewFileNamedLikeAPatternIsInTheWayOnlyItself)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    temp.writeFile("repo/a.txt", "a\n");
    temp.commitAll("repo", "A");
    temp.writeFile("repo/notes.txt", "untracked, mine\n");
    temp.writeFile("repo/*.txt", "star\n");
    temp.git({"add", "--", "*.txt"}, "repo");
    ASSERT_EQ(temp.git({"status", "--porcelain"}, "repo"), "A  *.txt\n?? notes.txt\n");
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(repo);
    ErrorPtr error;
    const auto safeguard = ZODivRewriteSafeguard::save(
        repository, QString::fromLatin1(temp.git({"rev-parse", "HEAD"}, "repo").trimmed()), &error);
    ASSERT_TRUE(safeguard) << qPrintable(error->debugDescription());
    // The rewrite starts from a clean tree.
    temp.git({"reset", "-q", "--hard"}, "repo");
    ASSERT_EQ(temp.git({"status", "--porcelain"}, "repo"), "?? notes.txt\n");
    EXPECT_EQ(safeguard->restoreOverwritesChanges(&error), std::optional<bool>(false));

    temp.writeFile("repo/*.txt", "made since\n");
    EXPECT_EQ(safeguard->restoreOverwritesChanges(&error), std::optional<bool>(true));
    safeguard->discard();
}
