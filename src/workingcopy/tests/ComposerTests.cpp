/*
 * Tests commit messages and the controller that composes them. The message test needs no
 * repository: it splits text into subject and body and joins the parts again. The others share a
 * fixture that makes a new repository record without commits before each test, and check the
 * subject's character count, the commit options and how overlapping loads end.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLCommitMessage.h"
#include "VLGitCommitOperation.h"
#include "VLGitComposeCommitController.h"
#include "VLGitRepository.h"

namespace {

TEST(VLCommitMessage, splitsAtTheFirstBlankLineAndJoinsTheParts)
{
    // Both parts come back trimmed, and the joined text has one empty line between them only when
    // both are present. The split needs two adjacent \n, so "\r\n\r\n" does not split, while a
    // message starting with "\n\n" has an empty subject.
    const struct {
        const char* message;
        const char* subject;
        const char* body;
        const char* joined;
    } cases[] = {
        {"Subject\n\nBody line\n", "Subject", "Body line", "Subject\n\nBody line"},
        {"  All subject  \n", "All subject", "", "All subject"},
        {"Two\nlines\n\nBody", "Two\nlines", "Body", "Two\nlines\n\nBody"},
        {"CRLF\r\n\r\nis one paragraph", "CRLF\r\n\r\nis one paragraph", "", "CRLF\r\n\r\nis one paragraph"},
        {"\n\nOnly a body", "", "Only a body", "Only a body"},
    };
    for (const auto& testCase : cases) {
        const VLCommitMessage message =
            VLCommitMessage::commitMessageWithMessage(QString::fromUtf8(testCase.message));
        EXPECT_EQ(message.subject(), QString::fromUtf8(testCase.subject)) << testCase.message;
        EXPECT_EQ(message.body(), QString::fromUtf8(testCase.body)) << testCase.message;
        EXPECT_EQ(message.message(), QString::fromUtf8(testCase.joined)) << testCase.message;
    }
    // isNull() is stricter than isEmpty(): two null parts must give a null string, not just one
    // without characters.
    EXPECT_TRUE(VLCommitMessage::commitMessageWithSubject({}, {}).message().isNull());
}

class ComposerTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        repository = makeRepositoryRecord(RepositoryState::NoCommits);
    }
    std::shared_ptr<VLGitRepository> repository;
};

TEST_F(ComposerTest, countsTheTrimmedSubjectAndAnswersTheOptions)
{
    VLGitComposeCommitController composer(repository);
    composer.setSubject(QStringLiteral("  Fix the build  "));
    // The count starts from 50 and leaves out the outer spaces: "Fix the build" has 13 characters,
    // so 37 remain.
    EXPECT_EQ(composer.remainingSubjectCharacterCount(), 37);
    composer.setSubject(QString(60, u'x'));
    // Past the limit the count goes negative instead of stopping at zero: 50 - 60 = -10.
    EXPECT_EQ(composer.remainingSubjectCharacterCount(), -10);
    // Characters as the user sees them, whatever their UTF-16 units.
    const struct {
        const char* subject;
        qint64 remaining;
    } characters[] = {{"Fix \U0001F41B", 45},                                    // an emoji beyond the BMP
                      {"Cafe\u0301 menu", 41},                                   // e and a combining accent
                      {"\U0001F468\u200D\U0001F469\u200D\U0001F467 family", 42}, // one joined emoji
                      {"\U0001F1E9\U0001F1EA flag", 44}};                        // two regional indicators
    // The joined family emoji counts as 1, and " family" adds 7, so 50 - 8 = 42. Counting UTF-16
    // units would give the emoji 8 and leave 35.
    for (const auto& [subject, remaining] : characters) {
        composer.setSubject(QString::fromUtf8(subject));
        EXPECT_EQ(composer.remainingSubjectCharacterCount(), remaining) << subject;
    }
    EXPECT_EQ(composer.commitOptions(), 0u);
    composer.setSignsOff(true);
    EXPECT_EQ(composer.commitOptions(), quint64(VLGitCommitOptionSignOff));
}

TEST_F(ComposerTest, aRepositoryWithoutCommitsLoadsNothingAndCannotAmend)
{
    VLGitComposeCommitController composer(repository);
    int finished = 0;
    QObject::connect(&composer, &VLGitComposeCommitController::didFinishLoading, [&] { ++finished; });
    // The second call replaces the first load while it is still pending, so the two calls together
    // must emit didFinishLoading once.
    composer.reload();
    composer.reload();
    EXPECT_EQ(finished, 0) << "the end of a load is always told later";
    EXPECT_TRUE(composer.isLoading());
    composer.waitUntilLoaded();
    // Runs what is still queued for the main thread, so that a second, unwanted signal would be
    // counted before the check.
    drainMainQueue();
    EXPECT_EQ(finished, 1) << "the superseded load ends nothing";
    EXPECT_TRUE(composer.isInitialCommit());
    EXPECT_FALSE(composer.canAmend());
}

} // namespace
