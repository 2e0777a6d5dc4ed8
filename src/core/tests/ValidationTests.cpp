/*
 * Checks which folders count as Git repositories, on real folders built anew for each test.
 * Validation is entered in two ways: a structural test of the folder itself, and a search through
 * git that may look in parent folders. Both return the accepted folders or a yes or no, but they
 * treat the error argument differently, and half of the tests are about that. The folder shapes
 * are made in SetUp, and some of them refer to the normal repository made first.
 */
#include "DetailedErrors.h"
#include "GitRunner.h"
#include "TemporaryRepository.h"
#include "VLGitErrors.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryValidator.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Folders of every kind, made by git where git makes them.
class Validation : public ::testing::Test {
protected:
    // The validator's own checks, called here as an operation's worker would.
    const GitRunner::MainThreadPermission gitOnThisThread;

    void SetUp() override
    {
        normal = folders.makeRepository(QStringLiteral("normal"));
        bare = folders.makeBareRepository(QStringLiteral("x.git"));
        // Runs inside "normal", so that repository has to exist already. In a linked worktree .git
        // is a file naming a folder inside the main repository, which gives a pointer file written
        // by git itself.
        folders.git({QStringLiteral("worktree"), QStringLiteral("add"), QStringLiteral("-q"),
                     folders.path(QStringLiteral("linked")), QStringLiteral("-b"), QStringLiteral("side")},
                    QStringLiteral("normal"));
        linked = folders.path(QStringLiteral("linked"));
        // Has a .git folder with a well-formed HEAD but neither objects nor refs, so a test that
        // looked at HEAD alone would accept it by mistake.
        folders.writeFile(QStringLiteral("headOnly/.git/HEAD"), "ref: refs/heads/main\n");
        headOnly = folders.path(QStringLiteral("headOnly"));
        folders.writeFile(QStringLiteral("pointer/.git"), "gitdir: /nowhere/at/all\n");
        pointer = folders.path(QStringLiteral("pointer"));
        // Unlike the pointer above, this one names a folder that exists on a Unix system, so
        // checking the target for existence is not enough to refuse it.
        folders.writeFile(QStringLiteral("unrelated/.git"), "gitdir: /etc\n");
        // Resolved from the folder "relative", this leads to the .git of "normal". Resolved from
        // the process's current folder, it would normally lead nowhere.
        folders.writeFile(QStringLiteral("relative/.git"), "gitdir: ../normal/.git\n");
        // The leading space here and the capitals in the next file show that the prefix "gitdir: "
        // must stand at the very start and in lower case.
        folders.writeFile(QStringLiteral("blank/.git"), " gitdir: /nowhere\n");
        folders.writeFile(QStringLiteral("capitals/.git"), "GITDIR: /nowhere\n");
        // The bytes ff and fe cannot occur in valid UTF-8, so the path cannot be decoded as text.
        folders.writeFile(QStringLiteral("binary/.git"), QByteArray("gitdir: \xff\xfe\n"));
        QDir(folders.root()).mkpath(QStringLiteral("plain"));
        plain = folders.path(QStringLiteral("plain"));
        folders.writeFile(QStringLiteral("file.txt"), "text");
    }

    static QUrl url(const QString& path) { return QUrl::fromLocalFile(path); }

    TemporaryRepository folders;
    QString normal, bare, linked, headOnly, pointer, plain;
};

} // namespace

TEST_F(Validation, theStructuralTestAcceptsExactlyTheRepositoryShapes)
{
    const struct {
        QString folder;
        bool passes;
    } cases[] = {
        {normal, true},
        {bare, true},
        {linked, true},
        {folders.path(QStringLiteral("relative")), true},   // the gitdir is taken from the file's folder
        {pointer, false},                                   // the gitdir names a missing folder
        {folders.path(QStringLiteral("unrelated")), false}, // ... or one that is no Git directory
        {headOnly, false},
        {folders.path(QStringLiteral("blank")), false},
        {folders.path(QStringLiteral("capitals")), false},
        {folders.path(QStringLiteral("binary")), false},
        {plain, false},
        {folders.path(QStringLiteral("missing")), false},
        {folders.path(QStringLiteral("file.txt")), false},
    };
    // Each folder goes through both entry points, which must agree: a list of one folder comes
    // back with size 1 or 0, and the single-folder call returns the same verdict.
    for (const auto& testCase : cases) {
        EXPECT_EQ(VLGitRepositoryValidator::validateFileURLs({url(testCase.folder)}).size(),
                  testCase.passes ? 1 : 0)
            << testCase.folder.toStdString();
        EXPECT_EQ(VLGitRepository::validateGitRepositoryAtURL(url(testCase.folder), false, nullptr),
                  testCase.passes)
            << testCase.folder.toStdString();
    }
    EXPECT_TRUE(VLGitRepositoryValidator::isBareGitRepositoryAtURL(url(bare)));
    EXPECT_FALSE(VLGitRepositoryValidator::isBareGitRepositoryAtURL(url(normal)));
    // A bare repository passes validation and yet is not a "Git repository" for this narrower
    // test. Code that wants to accept both kinds has to ask both questions or use the validation.
    EXPECT_FALSE(VLGitRepositoryValidator::isGitRepositoryAtURL(url(bare)));
}

TEST_F(Validation, aListKeepsItsOrderAndLeavesOutTheFailures)
{
    // The error is filled beforehand to show that the call clears it. Two of the five folders are
    // dropped, and still no error is reported: in this mode the shorter list is the only sign of a
    // failure.
    ErrorPtr error = Error::make(QStringLiteral("Earlier"), 1);
    const QList<QUrl> result = VLGitRepositoryValidator::validateFileURLs(
        {url(plain), url(bare), url(headOnly), url(normal), url(linked)},
        VLGitRepositoryValidationOption::None, &error);
    EXPECT_EQ(result, (QList<QUrl>{url(bare), url(normal), url(linked)}));
    EXPECT_FALSE(error);

    // Clearing also happens for an empty list with the searching option, where there is no folder
    // to check.
    error = Error::make(QStringLiteral("Earlier"), 1);
    EXPECT_TRUE(VLGitRepositoryValidator::validateFileURLs(
                    {}, VLGitRepositoryValidationOption::SearchParentDirectories, &error)
                    .isEmpty());
    EXPECT_FALSE(error);
}

TEST_F(Validation, throughGitEachFailedFolderGivesAnInvalidRepositoryError)
{
    const QString missing = folders.path(QStringLiteral("missing"));
    const QString file = folders.path(QStringLiteral("file.txt"));
    ErrorPtr error;
    // Good and bad folders alternate, so the result shows that a failure does not stop the run.
    // The list and the error are both filled; an error here does not mean that the list is empty.
    const QList<QUrl> result =
        VLGitRepository::validateFileURLs({url(missing), url(normal), url(file), url(bare), url(plain)},
                                          VLGitRepositoryValidationOption::SearchParentDirectories, &error);
    EXPECT_EQ(result, (QList<QUrl>{url(normal), url(bare)}));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), QString::fromLatin1(VLGitErrorDomain));
    EXPECT_EQ(error->code(), int(VLGitErrorCode::VLGitMultipleErrorsError));
    const auto detailed = DetailedErrors::detailedErrors(*error);
    ASSERT_TRUE(detailed);
    // The size must be certain before the at() calls below, which need an index within the list.
    // The entries follow the input order with the good folders left out: missing, file, plain.
    ASSERT_EQ(detailed->size(), 3);
    for (const ErrorPtr& each : *detailed)
        EXPECT_TRUE(VLGitErrors::isGitInvalidRepositoryError(*each));
    EXPECT_EQ(detailed->at(0)->localizedFailureReason(), QStringLiteral("The file does not exist"));
    EXPECT_EQ(detailed->at(1)->localizedFailureReason(), QStringLiteral("The file URL must be a directory"));
    // Holds only while the search upwards from "plain" comes upon no repository in a folder above
    // it.
    EXPECT_EQ(detailed->at(2)->localizedFailureReason(),
              QStringLiteral("The repository could not be found."));
}

TEST_F(Validation, oneFolderAnswersItsOwnErrorOnlyWhenSearchingThroughGit)
{
    // Without the search, a refused folder leaves the error empty and even wipes the earlier one,
    // so the return value is the only answer.
    ErrorPtr error = Error::make(QStringLiteral("Earlier"), 1);
    EXPECT_FALSE(VLGitRepository::validateGitRepositoryAtURL(url(plain), false, &error));
    EXPECT_FALSE(error);

    EXPECT_FALSE(VLGitRepository::validateGitRepositoryAtURL(url(folders.path(QStringLiteral("missing"))),
                                                             true, &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(VLGitErrors::isGitInvalidRepositoryError(*error));
    EXPECT_EQ(error->localizedFailureReason(), QStringLiteral("The file does not exist"));

    // On success with the search, the earlier error stays in place. A caller must go by the return
    // value and not take a filled error for a failure.
    ErrorPtr untouched = Error::make(QStringLiteral("Earlier"), 1);
    EXPECT_TRUE(VLGitRepository::validateGitRepositoryAtURL(url(linked), true, &untouched));
    ASSERT_TRUE(untouched);
    EXPECT_EQ(untouched->domain(), QStringLiteral("Earlier"));
}
