/*
 * Checks the validators that decide whether a command may run, from repository state, revisions
 * and ref names to menu items, files to open and typed text. The repository cases build real
 * folders with git, and recordFor turns each into a record whose head branch the validators
 * compare with. A refusal is judged by its answer and mostly by the failure reason left in the
 * error out-parameter as well. Records need the temporary store that SetUp prepares, while the
 * text input tests at the end need neither a store nor a repository.
 */
#include "GitRunner.h"
#include "KDCoreDataStore.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "VLAppErrors.h"
#include "VLCoreDataInitializer.h"
#include "VLGitActionValidator.h"
#include "VLGitBranch.h"
#include "VLGitRepository.h"
#include "VLOpenFileActionsValidator.h"
#include "VLOpenRepositoryActionValidator.h"
#include "VLRepositoryActionsValidator.h"
#include "VLStringNotEmptyInputValidator.h"
#include "ZODivRepository.h"

#include <QAction>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Repository records of real repositories; the head branch record is made from git's own answer,
// as the branch reload would make it.
class ValidatorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_store.isValid());
        // The store directory is set before the initializer runs, so that the data is created in
        // the temporary folder.
        KDCoreDataStoreDefaults::sharedDefaults().setStoreDirectory(m_store.path());
        m_initializer = std::make_unique<VLCoreDataInitializer>();
        ErrorPtr error;
        ASSERT_TRUE(m_initializer->initialize(&error));
    }

    ManagedObjectContext& context() const { return *ManagedObjectContext::mainContext(); }

    // Updates the record from the folder and then adds the head branch by hand, since no reload
    // runs here. A record that is not valid comes back without a branch, and git is not started in
    // a folder that may not exist.
    std::shared_ptr<VLGitRepository> recordFor(const QString& path)
    {
        auto record = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context());
        {
            // Fixture set-up: Velto updates records from git on an operation's worker.
            const GitRunner::MainThreadPermission gitOnThisThread;
            record->updateWithGitRepository(ZODivRepository::repositoryWithPath(path));
        }
        if (!record->isValid())
            return record;
        // On a branch this prints the full ref name, such as refs/heads/main. With a detached HEAD
        // git fails and the answer is empty, which selects the detached kind of record below.
        const QString branch = QString::fromUtf8(git(path, {"symbolic-ref", "-q", "HEAD"}));
        // In a repository without commits this fails while symbolic-ref still names the branch, so
        // the head record has a name but an empty commit hash.
        const QString commit = QString::fromUtf8(git(path, {"rev-parse", "-q", "--verify", "HEAD"}));
        auto head = branch.isEmpty() ? VLGitBranch::detachedHEADBranchRefWithCommitHash(commit, context())
                                     : VLGitBranch::branchWithFullRefName(branch, context());
        head->setCommitHash(commit);
        head->setHead(true);
        record->addToMany(QStringLiteral("branches"), head);
        return record;
    }

    // Trimmed standard output; empty when git fails (an unborn branch has no HEAD commit).
    QByteArray git(const QString& path, const QStringList& arguments) const
    {
        QProcess process;
        process.setWorkingDirectory(path);
        process.start(QStringLiteral("git"), arguments);
        process.waitForFinished();
        return process.exitCode() == 0 ? process.readAllStandardOutput().trimmed() : QByteArray();
    }

    TemporaryRepository folders;

private:
    // Declared before the initializer and so destroyed after it: the directory is still there
    // while the initializer is torn down.
    QTemporaryDir m_store;
    std::unique_ptr<VLCoreDataInitializer> m_initializer;
};

QString failureReason(const ErrorPtr& error)
{
    return error ? error->localizedFailureReason() : QStringLiteral("<no error>");
}

using Check = bool (*)(const VLGitActionValidator&, ErrorPtr*);

// One row of expected answers. The working copy answer is compared only where the repository
// itself is expected to be valid.
struct StateCase {
    const char* state;
    bool repositoryValid;
    bool notEmpty;
    bool workingCopy;
};

} // namespace

TEST_F(ValidatorsTest, repositoryStateChecksAnswerForRealRepositories)
{
    const QString normal = folders.makeRepository(QStringLiteral("normal"));
    const QString detached = folders.makeRepository(QStringLiteral("detached"));
    folders.git({"checkout", "-q", "--detach"}, QStringLiteral("detached"));
    const QString empty = folders.makeRepository(QStringLiteral("empty"), false);
    const QString bare = folders.makeBareRepository(QStringLiteral("bare.git"));
    const QString merging = folders.makeRepository(QStringLiteral("merging"));
    folders.git({"checkout", "-q", "-b", "side"}, QStringLiteral("merging"));
    folders.writeFile(QStringLiteral("merging/file.txt"), "side\n");
    folders.commitAll(QStringLiteral("merging"), QStringLiteral("side"));
    folders.git({"checkout", "-q", "main"}, QStringLiteral("merging"));
    folders.writeFile(QStringLiteral("merging/file.txt"), "main\n");
    folders.commitAll(QStringLiteral("merging"), QStringLiteral("main"));
    // Both branches have committed different contents for file.txt, so the merge stops with a
    // conflict and a non-zero status. That leaves the repository in the middle of a merge.
    EXPECT_NE(folders.gitStatus({"merge", "-q", "side"}, QStringLiteral("merging")), 0);
    // Only a path: nothing is created there.
    const QString gone = folders.path(QStringLiteral("gone"));

    const QList<std::pair<StateCase, QString>> cases = {
        {{"commit on a branch", true, true, true}, normal},
        {{"detached HEAD", true, true, true}, detached},
        {{"no commits", true, false, true}, empty},
        {{"bare without commits", true, false, false}, bare},
        {{"merge in progress", true, true, true}, merging},
        {{"missing folder", false, false, false}, gone},
    };
    for (const auto& [expected, path] : cases) {
        SCOPED_TRACE(expected.state);
        VLGitActionValidator validator(recordFor(path));
        ErrorPtr error;
        EXPECT_EQ(validator.validateRepository(&error), expected.repositoryValid);
        // An error is present exactly when the check refuses.
        EXPECT_EQ(!error, expected.repositoryValid);
        if (error) {
            EXPECT_EQ(failureReason(error), QStringLiteral("Invalid repository"));
        }
        // Cleared between checks, so that a reason left by the previous one cannot pass for the
        // next.
        error.reset();
        EXPECT_EQ(validator.validateRepositoryIsNotEmpty(&error), expected.notEmpty);
        // The folder that does not exist is refused here as well, with the reason for an empty
        // repository and not the one for an invalid repository.
        if (!expected.notEmpty) {
            EXPECT_EQ(failureReason(error), QStringLiteral("Empty repository"));
        }
        if (expected.repositoryValid) {
            error.reset();
            EXPECT_EQ(validator.validateWorkingCopy(&error), expected.workingCopy);
            if (!expected.workingCopy) {
                EXPECT_EQ(failureReason(error), QStringLiteral("Bare repository with no working copy"));
            }
        }
        // Both general checks follow the validity alone: a repository that is empty or bare passes
        // them, and only the folder that does not exist is refused.
        EXPECT_EQ(validator.validateBefore(nullptr), expected.repositoryValid);
        EXPECT_EQ(validator.validate(), expected.repositoryValid);
    }
}

TEST_F(ValidatorsTest, aFailedStateCheckIsAValidationErrorAndANullOutParameterStillAnswersNo)
{
    VLGitActionValidator validator(recordFor(folders.path(QStringLiteral("gone"))));
    // The answer must not depend on whether the caller wants an error, so the same check runs
    // first without one and then with one.
    EXPECT_FALSE(validator.validate(nullptr));
    ErrorPtr error;
    EXPECT_FALSE(validator.validate(&error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(VLAppErrors::isAppErrorDomain(*error));
    EXPECT_EQ(error->code(), int(VLApplicationErrorCode::VLApplicationValidationError));
    EXPECT_EQ(error->localizedDescription(), QStringLiteral("Validation Error Occurred"));
    // Without a message the error still carries a reason, a fixed fallback text.
    EXPECT_EQ(VLValidator::makeValidationErrorWithMessage(std::nullopt)->localizedFailureReason(),
              QStringLiteral("No validation error message given"));
}

TEST_F(ValidatorsTest, revisionAndRefNameChecksCompareWithTheHeadBranch)
{
    const QString path = folders.makeRepository();
    VLGitActionValidator validator(recordFor(path));
    // The same git command that recordFor uses for the commit, so the hash equals the one in the
    // head record.
    const QString head = QString::fromUtf8(git(path, {"rev-parse", "HEAD"}));
    ErrorPtr error;
    EXPECT_FALSE(validator.validateRevisionIsNotHEADRevision(head, &error));
    EXPECT_EQ(failureReason(error), QStringLiteral("Working copy is already at revision '%1'.").arg(head));
    EXPECT_TRUE(validator.validateRevisionIsNotHEADRevision(QStringLiteral("0123abc"), nullptr));
    // The head record was made from the full ref name, yet the short name is the one compared
    // here.
    EXPECT_FALSE(validator.validateRefNameIsNotHEADRefName(QStringLiteral("main"), &error));
    EXPECT_EQ(failureReason(error), QStringLiteral("Working copy is already at 'main'."));
    EXPECT_TRUE(validator.validateRefNameIsNotHEADRefName(QStringLiteral("other"), nullptr));
}

TEST_F(ValidatorsTest, refNamesFollowGitsRules)
{
    VLGitActionValidator validator(recordFor(folders.makeRepository()));
    // A slash between parts, a dot inside a part, and a hyphen or underscore after the first
    // character are all accepted.
    for (const char* name : {"feature/one", "v1.0", "a-b_c"})
        EXPECT_TRUE(validator.validateRefName(QString::fromLatin1(name), nullptr)) << name;
    // Each refusal says which rule the name breaks.
    const struct {
        const char* name;
        const char* rule;
    } refused[] = {
        {"", "A name cannot be empty."},
        {"two words", "A name cannot hold spaces."},
        {"a..b", "A name cannot hold \u201c..\u201d."},
        {"at@{1}", "A name cannot hold \u201c@{\u201d."},
        {"end.lock", "No part of a name between \u201c/\u201d can end with \u201c.lock\u201d."},
        {"group.lock/end", "No part of a name between \u201c/\u201d can end with \u201c.lock\u201d."},
        {"a/.hidden", "No part of a name between \u201c/\u201d can begin with \u201c.\u201d."},
        {"-dash", "A name cannot begin with \u201c-\u201d."},
        {"x~1", "A name cannot hold \u201c~\u201d."},
        {"ques?tion", "A name cannot hold \u201c?\u201d."},
        {"tab\tname", "A name cannot hold control characters."},
        {"trailing/", "A name cannot begin or end with \u201c/\u201d, nor hold \u201c//\u201d."},
        {"end.", "A name cannot end with \u201c.\u201d."},
        {"@", "\u201c@\u201d alone is Git\u2019s name for HEAD."},
    };
    for (const auto& [name, rule] : refused) {
        ErrorPtr error;
        EXPECT_FALSE(validator.validateRefName(QString::fromUtf8(name), &error)) << name;
        // The reason is the quoted name followed by the rule, so for "end." it reads that the name
        // is not a valid ref name and that a name cannot end with a dot. The rules hold curly
        // quotes, hence fromUtf8. One arg call fills both places, so text in the name is not taken
        // for a placeholder.
        EXPECT_EQ(failureReason(error), QStringLiteral("\u201c%1\u201d is not a valid ref name. %2")
                                            .arg(QString::fromUtf8(name), QString::fromUtf8(rule)));
    }
}

TEST_F(ValidatorsTest, openingARepositoryNeedsExactlyOneValidOne)
{
    const auto repository = recordFor(folders.makeRepository(QStringLiteral("one")));
    const auto other = recordFor(folders.makeRepository(QStringLiteral("two")));
    QAction open;
    // The validator recognises a command by the object name of its action, colon included.
    open.setObjectName(QStringLiteral("openRepository:"));
    QAction openInNewWindow;
    openInNewWindow.setObjectName(QStringLiteral("openRepositoryInNewWindow:"));
    QAction remove;
    remove.setObjectName(QStringLiteral("deleteRepositories:"));
    QAction unknown;
    unknown.setObjectName(QStringLiteral("fetch:"));

    VLRepositoryActionsValidator validator;
    // With no repositories set, opening is refused while deleting is still allowed.
    EXPECT_FALSE(validator.validateMenuItem(&open));
    EXPECT_TRUE(validator.validateMenuItem(&remove));
    validator.setRepositories({repository});
    EXPECT_TRUE(validator.validateMenuItem(&open));
    EXPECT_TRUE(validator.validateToolbarItem(&openInNewWindow));
    validator.setRepositories({repository, other});
    EXPECT_FALSE(validator.validateMenuItem(&open));
    // Two separate questions: canValidate tells whether the command is registered at all, validate
    // whether it is allowed now. With two repositories opening is known but refused, and an
    // unregistered command is refused by both.
    EXPECT_TRUE(validator.canValidateMenuItem(&open));
    EXPECT_FALSE(validator.canValidateMenuItem(&unknown));
    EXPECT_FALSE(validator.validateMenuItem(&unknown));

    // The set of known commands can change at run time. The action that was unknown above is
    // accepted once a check is registered under its name.
    validator.unregisterAction(QStringLiteral("deleteRepositories:"));
    EXPECT_FALSE(validator.canValidateUserInterfaceItem(&remove));
    validator.registerAction(QStringLiteral("fetch:"), [](QAction*) { return true; });
    EXPECT_TRUE(validator.validateUserInterfaceItem(&unknown));

    ErrorPtr error;
    // A null repository is refused with the same reason as an invalid one, instead of being
    // dereferenced.
    EXPECT_FALSE(VLOpenRepositoryActionValidator(nullptr).validateBefore(&error));
    EXPECT_EQ(failureReason(error), QStringLiteral("Invalid repository"));
}

TEST_F(ValidatorsTest, openFileCommandsNeedExistingLocalFiles)
{
    folders.writeFile(QStringLiteral("a.txt"), "a");
    const QUrl existing = QUrl::fromLocalFile(folders.path(QStringLiteral("a.txt")));
    const QUrl missing = QUrl::fromLocalFile(folders.path(QStringLiteral("missing.txt")));
    const QUrl remote(QStringLiteral("https://example.com/a.txt"));
    QAction finder;
    finder.setObjectName(QStringLiteral("openInFinder:"));
    QAction terminal;
    terminal.setObjectName(QStringLiteral("openInTerminal:"));

    // Each of the given files has to be local and exist: one that fails disables the command for
    // the whole list, and so does an empty list. Both commands follow the same rule.
    const QList<std::pair<QList<QUrl>, bool>> cases = {{{}, false},
                                                       {{existing}, true},
                                                       {{existing, missing}, false},
                                                       {{remote}, false},
                                                       {{existing, remote}, false}};
    for (const auto& [urls, enabled] : cases) {
        VLOpenFileActionsValidator validator(urls);
        EXPECT_EQ(validator.validateMenuItem(&finder), enabled) << urls.size();
        EXPECT_EQ(validator.validateMenuItem(&terminal), enabled) << urls.size();
    }

    // The item's own files win over the validator's.
    VLOpenFileActionsValidator validator({missing});
    // The validator's only file does not exist, so a yes can come only from the list stored in the
    // action's data.
    finder.setData(QVariant::fromValue(QList<QUrl>{existing}));
    EXPECT_TRUE(validator.validateMenuItem(&finder));
}

TEST(ValidatorsUserInput, stringNotEmptyTrimsWhiteSpaceAndLineEnds)
{
    // Blank means nothing left after trimming, so a mix of spaces, tabs and line ends is refused
    // just like the empty string.
    for (const char* blank : {"", " ", "  \n\t\r\n "}) {
        ErrorPtr error;
        EXPECT_FALSE(
            VLStringNotEmptyInputValidator::validatorWithValue(QString::fromLatin1(blank))->validate(&error));
        EXPECT_EQ(failureReason(error), QStringLiteral("String must not be empty"));
        EXPECT_EQ(error->code(), int(VLApplicationErrorCode::VLApplicationValidationError));
    }
    // A null QString counts as empty too, and the refusal needs no error to write to.
    EXPECT_FALSE(VLStringNotEmptyInputValidator(QString()).validate(nullptr));
    // White space around other text does not matter: one remaining character is enough.
    EXPECT_TRUE(VLStringNotEmptyInputValidator(QStringLiteral(" \nx ")).validate(nullptr));
}

TEST(ValidatorsUserInput, skippedErrorsStaySilentAndAnErrorMessageReplacesTheOwnOne)
{
    VLStringNotEmptyInputValidator silent(QStringLiteral("  "));
    // Changes only the report: the answer is still no, but the error stays null.
    silent.setSkipsValidationError(true);
    ErrorPtr error;
    EXPECT_FALSE(silent.validate(&error));
    EXPECT_FALSE(error);

    // The braces matter: with QString() in their place the line would declare a function and not a
    // validator.
    VLStringNotEmptyInputValidator worded(QString{});
    worded.setErrorMessage(QStringLiteral("Enter a branch name"));
    // The error is still null from the silent check, so the reason read next can only come from
    // this one.
    EXPECT_FALSE(worded.validate(&error));
    EXPECT_EQ(failureReason(error), QStringLiteral("Enter a branch name"));
}
