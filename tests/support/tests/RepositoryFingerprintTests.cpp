/*
 * Takes a RepositoryFingerprint of a small committed repository, applies one change from a table,
 * and requires the second fingerprint to differ and differences to report something. Each row of
 * the table pairs a name with a function acting on the TemporaryRepository, and the row's name
 * also becomes the test's name. A new row therefore needs no further test code, but must start
 * from the committed README and .gitignore.
 */
#include "RepositoryFingerprint.h"
#include "TemporaryRepository.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct LossCase {
    const char* name;
    std::function<void(const TemporaryRepository&)> change;
};

// Each change stands for work a user could lose; the fingerprint must tell it from the start.
const LossCase lossCases[] = {
    {"an edit to a tracked file", [](const TemporaryRepository& r) { r.writeFile("repo/README", "edited\n"); }},
    {"an untracked file in a sub-folder", [](const TemporaryRepository& r) { r.writeFile("repo/photos/p1.jpg", "\xff\xd8"); }},
    {"an ignored file", [](const TemporaryRepository& r) { r.writeFile("repo/build/out.o", "object"); }},
    {"a staged version that the file no longer holds",
     [](const TemporaryRepository& r) {
         // The last write puts back the committed text, so file and HEAD agree again and only the
         // index still holds "staged".
         r.writeFile("repo/README", "staged\n");
         r.git({"add", "README"}, "repo");
         r.writeFile("repo/README", "start\n");
     }},
    {"a mode change", [](const TemporaryRepository& r) { QFile::setPermissions(r.path("repo/README"), QFile::ReadOwner); }},
    {"a new branch", [](const TemporaryRepository& r) { r.git({"branch", "topic"}, "repo"); }},
    {"a detached HEAD", [](const TemporaryRepository& r) { r.git({"checkout", "-q", "--detach"}, "repo"); }},
    {"a stash", [](const TemporaryRepository& r) {
         // Stashing returns README to "start", so the edit is left only in the stash.
         r.writeFile("repo/README", "stashed\n");
         r.git({"stash", "push", "-q", "-m", "kept"}, "repo");
     }},
    {"a merge in progress", [](const TemporaryRepository& r) {
         // Both branches rewrite the one line of README, so the merge stops on a conflict and
         // stays unfinished.
         r.git({"checkout", "-q", "-b", "topic"}, "repo");
         r.writeFile("repo/README", "topic\n");
         r.commitAll("repo", "topic");
         r.git({"checkout", "-q", "main"}, "repo");
         r.writeFile("repo/README", "main\n");
         r.commitAll("repo", "main");
         r.gitStatus({"merge", "topic"}, "repo");
     }},
};

class RepositoryFingerprintTest : public ::testing::TestWithParam<LossCase> {};

} // namespace

TEST_P(RepositoryFingerprintTest, tellsTheChangeFromTheStartAndNamesIt)
{
    TemporaryRepository folders;
    folders.makeRepository();
    folders.writeFile("repo/.gitignore", "build/\n");
    folders.writeFile("repo/README", "start\n");
    folders.commitAll("repo", "start");
    const RepositoryFingerprint start = RepositoryFingerprint::of(folders.path("repo"));
    // Two readings of an unchanged repository must agree, or the inequality below would prove
    // nothing.
    EXPECT_EQ(start, RepositoryFingerprint::of(folders.path("repo")));

    GetParam().change(folders);
    const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
    EXPECT_NE(start, after);
    EXPECT_FALSE(start.differences(after).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Changes, RepositoryFingerprintTest, ::testing::ValuesIn(lossCases),
                         [](const auto& info) {
                             std::string name;
                             // gtest takes only letters, digits and underscores in these names: "a
                             // new branch" becomes "a_new_branch". The names must stay distinct
                             // after that. The cast keeps isalnum defined for negative chars.
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });
