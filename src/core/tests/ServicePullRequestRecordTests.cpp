#include "ErrorDescription.h"
#include "ModelFixture.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"

#include <QThread>

namespace {

using Type = VLServiceType;

// A pull request of a repository on a service of the type, saved with both branches.
class PullRequestRecords : public ModelFixture {
protected:
    std::shared_ptr<VLServicePullRequest> pullRequest(Type type,
                                                      const QString& authorName = QStringLiteral("ada"))
    {
        ErrorPtr error;
        auto service = VLService::isPublicServiceType(type)
                           ? VLService::fetchOrCreatePublicServiceWithType(type, mainContext(), &error)
                           : VLService::fetchOrCreatePrivateServiceWithType(
                                 type, QUrl(QStringLiteral("https://example.test/")), mainContext(), &error);
        auto author = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("owner"));
        author->setUsername(authorName);
        repository = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), author);
        auto record = VLServicePullRequest::servicePullRequestWithIdentifier(
            QStringLiteral("17"), author, 3, QDateTime::currentDateTimeUtc(), repository, mainContext());
        record->setBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
            QStringLiteral("topic"), QStringLiteral("a").repeated(40), author, repository, mainContext()));
        record->setBaseBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
            QStringLiteral("main"), QString(), nullptr, repository, mainContext()));
        save();
        return record;
    }
    void save()
    {
        ErrorPtr error;
        ASSERT_TRUE(mainContext().save(&error)) << describe(error);
    }
    static void setStatistics(VLServicePullRequest& record, qint64 commits, qint64 files, qint64 additions,
                              qint64 deletions)
    {
        record.setNumberOfCommits(commits);
        record.setNumberOfChangedFiles(files);
        record.setAdditions(additions);
        record.setDeletions(deletions);
    }
    static QList<qint64> statistics(const VLServicePullRequest& record)
    {
        return {record.numberOfCommits(), record.numberOfChangedFiles(), record.additions(),
                record.deletions()};
    }

    std::shared_ptr<VLServiceRepository> repository;
};

} // namespace

// Statistics start unknown; GitHub's come with the pull request, every other service's from the
// clone, which is asked only while commits, files or both line counts are unknown.
TEST_F(PullRequestRecords, statisticsStartUnknownAndOnlyServicesWithoutThemNeedAnUpdate)
{
    const auto gitLab = pullRequest(Type::GitLab);
    EXPECT_EQ(statistics(*gitLab), (QList<qint64>{-1, -1, -1, -1}));
    EXPECT_EQ(gitLab->numberOfComments(), -1);
    EXPECT_TRUE(gitLab->needsUpdateStatistics());
    setStatistics(*gitLab, 2, 1, -1, 0);
    EXPECT_FALSE(gitLab->needsUpdateStatistics()) << "one line count known is enough";
    gitLab->setDeletions(-1);
    EXPECT_TRUE(gitLab->needsUpdateStatistics());

    EXPECT_FALSE(pullRequest(Type::GitHubEnterprise)->needsUpdateStatistics());
}

// A base branch that moves to another branch, and a head with a new commit on a service whose
// statistics come from the clone, make known statistics zero at the save; unknown ones stay.
TEST_F(PullRequestRecords, savingAMovedBranchResetsKnownStatistics)
{
    const auto gitLab = pullRequest(Type::GitLab);
    setStatistics(*gitLab, 4, 2, 10, 3);
    save();
    gitLab->baseBranch()->setRefName(QStringLiteral("release"));
    save();
    EXPECT_EQ(statistics(*gitLab), (QList<qint64>{0, 0, 0, 0}));

    setStatistics(*gitLab, 4, 2, 10, 3);
    save();
    gitLab->branch()->setCommitHash(QStringLiteral("b").repeated(40));
    save();
    EXPECT_EQ(statistics(*gitLab), (QList<qint64>{0, 0, 0, 0}));

    setStatistics(*gitLab, -1, 2, 10, 3);
    save();
    gitLab->baseBranch()->setRefName(QStringLiteral("main"));
    save();
    EXPECT_EQ(statistics(*gitLab), (QList<qint64>{-1, 2, 10, 3})) << "not available: left alone";

    const auto gitHub = pullRequest(Type::GitHub);
    setStatistics(*gitHub, 4, 2, 10, 3);
    save();
    gitHub->branch()->setCommitHash(QStringLiteral("c").repeated(40));
    save();
    EXPECT_EQ(statistics(*gitHub), (QList<qint64>{4, 2, 10, 3})) << "the service's own stay";
}

// The records of one save carry one modification date, the time of that save; a later save of one of
// them stamps it alone.
TEST_F(PullRequestRecords, aSaveStampsItsRecordsWithItsOwnTime)
{
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const auto record = pullRequest(Type::GitLab);
    const QDateTime saved = record->lastModifiedDate();
    EXPECT_LE(before, saved);
    EXPECT_LE(saved, QDateTime::currentDateTimeUtc());
    EXPECT_EQ(record->branch()->lastModifiedDate(), saved);
    EXPECT_EQ(record->baseBranch()->lastModifiedDate(), saved);

    QThread::msleep(2);
    record->branch()->setCommitHash(QStringLiteral("b").repeated(40));
    save();
    EXPECT_GT(record->branch()->lastModifiedDate(), saved);
    EXPECT_EQ(record->baseBranch()->lastModifiedDate(), saved);
}

// The ref a fork's head is fetched into is a valid ref name or none; the forked branch name is
// "owner:branch" only on GitHub.
TEST_F(PullRequestRecords, forkRefAndForkedBranchNames)
{
    EXPECT_EQ(pullRequest(Type::GitLab)->forkDataRefName(), QStringLiteral("refs/pullrequests/ada/topic"));
    EXPECT_EQ(pullRequest(Type::GitLab, QStringLiteral("a..b"))->forkDataRefName(), QString());
    EXPECT_EQ(VLServicePullRequestBranch::makeForkedPullRequestBranchNameWithServiceRepository(
                  *repository, QStringLiteral("x")),
              QStringLiteral("x"));
    pullRequest(Type::GitHub);
    EXPECT_EQ(VLServicePullRequestBranch::makeForkedPullRequestBranchNameWithServiceRepository(
                  *repository, QStringLiteral("x")),
              QStringLiteral("ada:x"));
}

// The diagnose report's form: no branch reads as the null text; the repository by its ID.
TEST_F(PullRequestRecords, dictionaryRepresentationNamesMissingBranchesAsNull)
{
    const auto record = pullRequest(Type::GitLab);
    repository->setRepositoryID(QStringLiteral("100"));
    mainContext().deleteObject(record->baseBranch());
    save();
    const QVariantMap dictionary = record->dictionaryRepresentation();
    EXPECT_EQ(dictionary.value(QStringLiteral("baseBranch")).toString(), QStringLiteral("<null>"));
    EXPECT_EQ(dictionary.value(QStringLiteral("branch")).toMap().value(QStringLiteral("refName")).toString(),
              QStringLiteral("topic"));
    EXPECT_EQ(dictionary.value(QStringLiteral("repository")).toString(), QStringLiteral("100"));
    EXPECT_EQ(dictionary.value(QStringLiteral("identifier")).toString(), QStringLiteral("17"));
}

// A pull request takes its branches along; a deleted repository leaves it unassociated, for the
// clean-up to find.
TEST_F(PullRequestRecords, deletingTakesBranchesAlongAndARepositoryOnlyUnlinks)
{
    const auto record = pullRequest(Type::GitLab);
    const ObjectID headID = record->branch()->objectID();
    mainContext().deleteObject(repository);
    save();
    ErrorPtr error;
    const auto unassociated =
        VLServicePullRequest::fetchAllUnassociatedServicePullRequests(mainContext(), &error);
    ASSERT_TRUE(unassociated) << describe(error);
    ASSERT_EQ(unassociated->size(), 1);
    mainContext().deleteObject(record);
    save();
    EXPECT_FALSE(mainContext().existingObjectWithID(headID, nullptr));
}
