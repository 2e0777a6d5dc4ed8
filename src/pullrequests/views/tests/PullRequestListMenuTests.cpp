#include "PullRequestCommitsFixture.h"
#include "RecordingURLOpener.h"
#include "VLPullRequestsListViewController.h"

#include <QMenu>

namespace {

QStringList itemTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-")
                                        : action->text() + (action->isEnabled() ? QStringLiteral("+") : QStringLiteral("-")));
    return texts;
}

// ada's pull requests of topic into main, in a clone whose local branches the record does not list
// yet, so checking out needs no question, and whose origin has topic to check out.
class PullRequestListMenu : public PullRequestRepositoryFixture {
protected:
    void SetUp() override
    {
        PullRequestRepositoryFixture::SetUp();
        makeRepository(fastImportCommit("refs/heads/main", 1, 0, 0, "ada", 1, 10, "Start",
                                        fastImportFile("README.md", "start\n")) +
                       fastImportCommit("refs/heads/topic", 2, 1, 0, "ada", 2, 10, "Add login form",
                                        fastImportFile("login.txt", "form\n")));
        auto remoteTopic = mainContext().insert<VLGitRemoteBranch>();
        remoteTopic->setFullRefName(QStringLiteral("refs/remotes/origin/topic"));
        remoteTopic->updateLocalRefNamesForRemoteName(QStringLiteral("origin"));
        remoteTopic->setCommitHash(hash(QStringLiteral("topic")));
        record->remoteForName(QStringLiteral("origin"))->addToMany(QStringLiteral("branches"), remoteTopic);
        ErrorPtr error;
        ASSERT_TRUE(mainContext().save(&error));
        ada->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        ada->setValid(true);
        list.setRepository(record);
    }

    VLPullRequestsListViewController list;
};

} // namespace

// One pull request: Edit, Check Out and View in Browser head the menu, named with its number when
// it has one, then the other commands without a second Edit; several pull requests get no menu.
TEST_F(PullRequestListMenu, offersEditCheckOutAndTheBrowserForOnePullRequestAndNothingForSeveral)
{
    struct Case {
        qint64 number;
        QStringList head;
    };
    const QList<Case> cases{
        {3, {"Edit Pull Request #3…+", "Check Out Pull Request #3+", "-", "View Pull Request #3 in Browser+"}},
        {-1, {"Edit Pull Request+", "Check Out Pull Request+", "-", "View Pull Request in Browser+"}},
    };
    for (const Case& c : cases) {
        const auto pullRequest = makePullRequest(c.number, hash(QStringLiteral("topic")));
        const auto menu = list.menuForPullRequests({pullRequest});
        const QStringList texts = itemTexts(*menu);
        EXPECT_EQ(texts.mid(0, 4).join('|').toStdString(), c.head.join('|').toStdString()) << c.number;
        EXPECT_TRUE(texts.contains(QStringLiteral("Merge…+"))) << texts.join('|').toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("Edit…+")) || texts.contains(QStringLiteral("Edit…-")))
            << texts.join('|').toStdString();
    }

    const auto shown = makePullRequest(4, hash(QStringLiteral("topic")));
    shown->setWebURLString(QStringLiteral("https://gitlab.example.test/ada/tool/-/merge_requests/4"));
    RecordingURLOpener browser;
    list.menuForPullRequests({shown})->actions().at(3)->trigger();
    EXPECT_EQ(browser.openedURLs(), QList<QUrl>{shown->webURL()});

    EXPECT_TRUE(list.menuForPullRequests({shown, makePullRequest(5, hash(QStringLiteral("main")))})->isEmpty());
    EXPECT_TRUE(list.menuForPullRequests({})->isEmpty());
}
