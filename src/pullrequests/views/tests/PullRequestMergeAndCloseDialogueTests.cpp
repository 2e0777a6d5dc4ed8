/*
 * Checks the wording and choices of the sheets that merge a pull request, close it or delete one
 * of its comments, without submitting any of them. The fixture builds a pull request on a given
 * service in the model, and the tests construct sheets from it and compare their titles, texts and
 * merge types with tables of expected values. The merge sheet also depends on shared user
 * defaults, which the first test sets beforehand and removes at its end.
 */
#include "ModelFixture.h"
#include "UserDefaults.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestCloseViewController.h"
#include "VLServicePullRequestComment.h"
#include "VLServicePullRequestMergeViewController.h"
#include "VLServiceRepository.h"
#include "VLServicesDeletePullRequestCommentViewController.h"

#include <QComboBox>
#include <QScopeGuard>

namespace {

class PullRequestMergeAndCloseDialogues : public ModelFixture {
protected:
    // Builds the chain a pull request hangs on: service, account, repository, then the pull
    // request. The number also serves as the identifier, so -1, which stands for no number, gives
    // the identifier "-1".
    std::shared_ptr<VLServicePullRequest> pullRequestOn(VLServiceType type, qint64 number)
    {
        ErrorPtr error;
        auto service = VLService::fetchOrCreatePublicServiceWithType(type, mainContext(), &error);
        auto ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        auto tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), ada);
        auto made = VLServicePullRequest::servicePullRequestWithIdentifier(
            QString::number(number), ada, number, QDateTime::currentDateTimeUtc(), tool, mainContext());
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a value
        // and cannot be used in a function that returns one.
        EXPECT_TRUE(mainContext().save(&error));
        return made;
    }
    static QStringList mergeTypes(VLServicePullRequestMergeViewController& dialogue)
    {
        // The result is dropped: the call is made for its effect on the sheet, before the combo
        // box is read. The test therefore calls this helper ahead of its other checks of that
        // field.
        dialogue.view();
        QStringList titles;
        for (int item = 0; item < dialogue.mergeTypeField()->count(); ++item)
            titles << dialogue.mergeTypeField()->itemText(item);
        return titles;
    }
};

} // namespace

// Each service's merge sheet offers the merge types it has, opens on the one last chosen there
// (each service its own), and says what the merge does; the close sheet says whether the pull
// request can be reopened.
TEST_F(PullRequestMergeAndCloseDialogues, offerEachServicesMergeTypesAndSayWhatClosingMeans)
{
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const QString gitHubKey = QString::fromLatin1(VLUserDefaultsGitHubPullRequestMergeOption);
    const QString bitbucketKey = QString::fromLatin1(VLUserDefaultsBitbucketPullRequestMergeOption);
    // Neither seeded choice is the first entry, "Merge", so a sheet that ignored the defaults
    // would be noticed. The two also differ, so reading the other service's key would show:
    // Bitbucket does not even offer Rebase.
    defaults.setValue(gitHubKey, qint64(VLServicePullRequestMergeType::Rebase));
    defaults.setValue(bitbucketKey, qint64(VLServicePullRequestMergeType::Squash));
    // Runs however the test is left, so these choices do not reach later tests through the shared
    // defaults.
    const auto restore = qScopeGuard([&] {
        defaults.removeObject(gitHubKey);
        defaults.removeObject(bitbucketKey);
    });
    struct Case {
        VLServiceType type;
        qint64 number;
        QStringList mergeTypes;
        QString chosen;
        QString mergeTitle;
        QString mergeText;
        QString closeText;
    };
    // Between them the rows cover both wordings: a number gives "#4", while -1 without a title
    // gives "the selected pull request". Only Bitbucket's close text says that closing is final.
    // GitLab has no stored choice here, and its one entry is a notice instead of a merge type.
    const QList<Case> cases{
        {VLServiceType::GitHub,
         4,
         {"Merge", "Rebase", "Squash"},
         "Rebase",
         "Merge GitHub Pull Request",
         "This will merge pull request #4. This cannot be undone.",
         "This will close pull request #4. You can reopen the pull request on GitHub."},
        {VLServiceType::Bitbucket,
         5,
         {"Merge", "Squash"},
         "Squash",
         "Merge Bitbucket Pull Request",
         "This will merge pull request #5. This cannot be undone.",
         "This will close pull request #5. This cannot be undone."},
        {VLServiceType::GitLab,
         -1,
         {"No merge options"},
         "No merge options",
         "Merge GitLab Pull Request",
         "This will merge the selected pull request. This cannot be undone.",
         "This will close the selected pull request. You can reopen the pull request on GitLab."},
    };
    for (const Case& c : cases) {
        const auto pullRequest = pullRequestOn(c.type, c.number);
        VLServicePullRequestMergeViewController merge(pullRequest);
        EXPECT_EQ(mergeTypes(merge), c.mergeTypes) << c.mergeTitle.toStdString();
        EXPECT_EQ(merge.mergeTypeField()->currentText(), c.chosen);
        // A choice needs at least two entries: the field is enabled for GitHub's three and
        // Bitbucket's two, and disabled for GitLab's single notice.
        EXPECT_EQ(merge.mergeTypeField()->isEnabled(), c.mergeTypes.size() > 1);
        EXPECT_EQ(merge.messageTitle(), c.mergeTitle);
        EXPECT_EQ(merge.messageText(), c.mergeText);
        EXPECT_EQ(merge.submitButtonTitle(), QStringLiteral("Merge Pull Request"));
        VLServicePullRequestCloseViewController close(*pullRequest);
        EXPECT_EQ(close.messageText(), c.closeText) << c.mergeTitle.toStdString();
        EXPECT_EQ(close.submitButtonTitle(), QStringLiteral("Close Pull Request"));
    }
    // Without a number the sheets name the pull request by its title, on one line: opened from
    // another row's menu, "the selected" one would be the pull request shown.
    for (const VLServiceType type : {VLServiceType::Bitbucket, VLServiceType::GitLab}) {
        // The line break in the title has to come out as a space in both texts. The merge text is
        // the same for both services, while the end of the close text depends on whether the
        // service can reopen.
        const auto untitled = pullRequestOn(type, -1);
        untitled->setTitle(QStringLiteral("Second\nchange"));
        const QString ending = type == VLServiceType::Bitbucket
                                   ? QStringLiteral("This cannot be undone.")
                                   : QStringLiteral("You can reopen the pull request on GitLab.");
        EXPECT_EQ(VLServicePullRequestMergeViewController(untitled).messageText(),
                  QStringLiteral("This will merge pull request “Second change”. This cannot be undone."));
        EXPECT_EQ(VLServicePullRequestCloseViewController(*untitled).messageText(),
                  QStringLiteral("This will close pull request “Second change”. ") + ending);
    }
    // The key of the service the sheet is for, so that another service's choice stays.
    const auto bitbucket = pullRequestOn(VLServiceType::Bitbucket, 6);
    EXPECT_EQ(VLServicePullRequestMergeViewController(bitbucket).mergeOptionDefaultsKey(), bitbucketKey);
}

// The delete sheet names the comment that goes by its author and its start, on one line: from a
// row's menu, "the selected" comment would read as another one, and a long comment stays short.
TEST_F(PullRequestMergeAndCloseDialogues, theDeleteCommentSheetNamesTheCommentThatGoes)
{
    const auto pullRequest = pullRequestOn(VLServiceType::GitHub, 4);
    // Four bytes in UTF-8, but a surrogate pair in a QString, so this one character counts as two
    // in its length.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        QString body;
        QString text;
    };
    // The first body shows that a line break turns into a space while Markdown and HTML stay as
    // typed. In the second, the emoji takes positions 59 and 60 after 59 letters; a cut at 60
    // units would leave half of it, so the expected text drops it whole and ends with "…" after
    // the letters.
    const QList<Case> cases{
        {"Nice **work**.\nOne <b>nit</b>.",
         "This will delete ada’s comment “Nice **work**. One <b>nit</b>.”. This cannot be undone."},
        {QString(59, QLatin1Char('a')) + emoji + QString(20000, QLatin1Char('b')),
         "This will delete ada’s comment “" + QString(59, QLatin1Char('a')) + "…”. This cannot be undone."},
    };
    for (const Case& c : cases) {
        auto comment = VLServicePullRequestComment::servicePullRequestCommentWithIdentifier(
            QStringLiteral("7"), 1, QDateTime::currentDateTimeUtc(), mainContext());
        // The sheet names the comment's own user, so the author must be set; here it is the pull
        // request's, ada, as the expected texts say.
        comment->setUser(pullRequest->user());
        comment->setBody(c.body);
        EXPECT_EQ(VLServicesDeletePullRequestCommentViewController(*comment).messageText().toStdString(),
                  c.text.toStdString());
    }
}
