#include "AzureDevOpsAPIPullRequest.h"
#include "BitbucketAPIPullRequest.h"
#include "GitHubAPIPullRequest.h"
#include "GitLabAPIMergeRequest.h"
#include "StashAPIPullRequest.h"
#include "VLAzureDevOpsAPIPullRequestAdapter.h"
#include "VLBitbucketAPIPullRequestAdapter.h"
#include "VLGitHubAPIPullRequestAdapter.h"
#include "VLGitLabAPIPullRequestAdapter.h"
#include "VLServiceAccountAdapter.h"
#include "VLServicePullRequestBranchAdapter.h"
#include "VLStashAPIPullRequestAdapter.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

using State = VLServicePullRequestState;

std::shared_ptr<const VLServicePullRequestAdapter> adapt(const char* service, const QByteArray& json)
{
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    if (qstrcmp(service, "GitHub") == 0)
        if (GitHubAPIAccountReader users; auto pullRequest = GitHubAPIPullRequest::fromJSON(object, users))
            return std::make_shared<VLGitHubAPIPullRequestAdapter>(*pullRequest);
    if (qstrcmp(service, "GitLab") == 0)
        if (GitLabAPIUserReader users; auto mergeRequest = GitLabAPIMergeRequest::fromJSON(object, users))
            return std::make_shared<VLGitLabAPIPullRequestAdapter>(*mergeRequest);
    if (qstrcmp(service, "Bitbucket") == 0)
        if (auto pullRequest = BitbucketAPIPullRequest::fromJSON(object))
            return std::make_shared<VLBitbucketAPIPullRequestAdapter>(*pullRequest);
    if (qstrcmp(service, "Stash") == 0)
        if (auto pullRequest = StashAPIPullRequest::fromJSON(object))
            return std::make_shared<VLStashAPIPullRequestAdapter>(*pullRequest);
    if (qstrcmp(service, "Azure") == 0)
        if (auto pullRequest = AzureDevOpsAPIPullRequest::fromJSON(object))
            return std::make_shared<VLAzureDevOpsAPIPullRequestAdapter>(*pullRequest);
    return nullptr;
}

} // namespace

// Answers as the services document them, read through the one interface the sync knows:
// GitHub (https://docs.github.com/en/rest/pulls/pulls) says "closed" of a merged pull request
// and tells it by its merge date; GitLab
// (https://docs.gitlab.com/ee/api/merge_requests.html) compares its states exactly; Bitbucket
// (https://developer.atlassian.com/cloud/bitbucket/rest/: pullrequests) and Bitbucket Server
// (https://developer.atlassian.com/server/bitbucket/rest/: pull-requests) write states in
// capitals and date a declined or merged one by its last update; Azure DevOps
// (https://learn.microsoft.com/en-us/rest/api/azure/devops/git/pull-requests) closes an abandoned
// and a completed (merged) one on "closedDate" and links its page from the repository's.
TEST(PullRequestAdapters, statesDatesForksAndAddressesOfEachService)
{
    const struct {
        const char* service;
        QByteArray json;
        State state;
        bool closed;
        bool merged;
        bool forked;
        const char* webURL;
    } rows[] = {
        {"GitHub",
         R"({"id": 1, "number": 5, "state": "open", "html_url": "https://github.example.test/a/b/pull/5",
             "head": {"ref": "t", "repo": {"id": 2, "name": "b", "clone_url": "https://x.test/a/b.git"}},
             "base": {"ref": "main", "repo": {"id": 2, "name": "b", "clone_url": "https://x.test/a/b.git"}}})",
         State::Open, false, false, false, "https://github.example.test/a/b/pull/5"},
        {"GitHub",
         R"({"id": 1, "state": "closed", "closed_at": "2024-01-01T00:00:00Z", "merged_at": "2024-01-01T00:00:00Z",
             "head": {"ref": "t", "repo": {"id": 3, "name": "b"}},
             "base": {"ref": "main", "repo": {"id": 2, "name": "b", "clone_url": "https://x.test/a/b.git"}}})",
         State::Merged, true, true, true, ""},
        {"GitHub",
         R"({"id": 1, "state": "closed", "closed_at": "2024-01-01T00:00:00Z", "head": {}, "base": {}})",
         State::Closed, true, false, false, ""},
        {"GitHub", R"({"id": 1, "state": "OPEN", "html_url": "javascript:alert"})", State::Other, false,
         false, false, ""},
        {"GitLab",
         R"({"id": 9, "iid": 2, "state": "opened", "source_project_id": 1, "target_project_id": 1,
             "web_url": " https://gitlab.example.test/a/b/-/merge_requests/2\n"})",
         State::Open, false, false, false, "https://gitlab.example.test/a/b/-/merge_requests/2"},
        {"GitLab",
         R"({"id": 9, "state": "merged", "merged_at": "2024-01-01T00:00:00.000Z", "source_project_id": 4,
             "target_project_id": 1})",
         State::Merged, false, true, true, ""},
        {"GitLab", R"({"id": 9, "state": "locked"})", State::Other, false, false, false, ""},
        {"GitLab", R"({"id": 9, "state": "Opened"})", State::Other, false, false, false, ""},
        {"Bitbucket",
         R"({"id": 3, "state": "MERGED", "updated_on": "2024-01-01T00:00:00Z",
             "links": {"html": {"href": "https://bitbucket.example.test/a/b/pull-requests/3"}},
             "source": {"branch": {"name": "t"}, "repository": {"uuid": "{1}", "name": "b", "full_name": "a/b"}},
             "destination": {"branch": {"name": "main"},
                             "repository": {"uuid": "{1}", "name": "b", "full_name": "a/b"}}})",
         State::Merged, false, true, false, "https://bitbucket.example.test/a/b/pull-requests/3"},
        {"Bitbucket",
         R"({"id": 3, "state": "Declined", "updated_on": "2024-01-01T00:00:00Z",
             "source": {"branch": {"name": "t"}, "repository": {"uuid": "{2}", "name": "b", "full_name": "c/b"}},
             "destination": {"branch": {"name": "main"},
                             "repository": {"uuid": "{1}", "name": "b", "full_name": "a/b"}}})",
         State::Closed, true, false, true, ""},
        {"Bitbucket", R"({"id": 3, "state": "SUPERSEDED", "updated_on": "2024-01-01T00:00:00Z"})", State::Other,
         false, false, true, ""},
        {"Stash",
         R"({"id": 4, "state": "MERGED", "updatedDate": 1704067200000,
             "links": {"self": [{"href": "https://stash.example.test/projects/A/repos/b/pull-requests/4\n"}]},
             "fromRef": {"displayId": "t", "repository": {"id": 8, "slug": "b", "origin": {"id": 2, "slug": "b",
                 "links": {"self": [{"href": "https://stash.example.test/projects/A/repos/b/browse"}]}}}},
             "toRef": {"displayId": "main", "repository": {"id": 2, "slug": "b"}}})",
         State::Merged, false, true, true, "https://stash.example.test/projects/A/repos/b/pull-requests/4"},
        {"Stash", R"({"id": 4, "state": "Declined", "updatedDate": 1704067200000})", State::Closed, true, false,
         false, ""},
        {"Azure",
         R"({"pullRequestId": 22, "status": "active", "sourceRefName": "refs/heads/t",
             "targetRefName": "refs/heads/main",
             "repository": {"id": "r", "name": "b", "remoteUrl": "https://dev.example.test/a/P/_git/b",
                            "webUrl": "https://dev.example.test/a/P/_git/b"}})",
         State::Open, false, false, false, "https://dev.example.test/a/P/_git/b/pullrequest/22"},
        {"Azure",
         R"({"pullRequestId": 22, "status": "completed", "closedDate": "2024-01-01T00:00:00.123Z",
             "repository": {"id": "r", "name": "b", "remoteUrl": "https://dev.example.test/a/P/_git/b"},
             "forkSource": {"repository": {"id": "f", "name": "b", "remoteUrl": "https://dev.example.test/g/P/_git/b"}}})",
         State::Merged, true, true, true, ""},
        {"Azure", R"({"pullRequestId": 22, "status": "abandoned", "closedDate": "2024-01-01T00:00:00Z"})",
         State::Closed, true, false, false, ""},
        {"Azure", R"({"pullRequestId": 22, "status": "notSet"})", State::Other, false, false, false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.json.toStdString());
        const auto adapter = adapt(row.service, row.json);
        ASSERT_TRUE(adapter);
        EXPECT_EQ(adapter->servicePullRequestState(), row.state);
        EXPECT_EQ(adapter->servicePullRequestClosedAt().isValid(), row.closed);
        EXPECT_EQ(adapter->servicePullRequestMergedAt().isValid(), row.merged);
        EXPECT_EQ(adapter->isServiceForkedRepository(), row.forked);
        EXPECT_EQ(adapter->servicePullRequestWebURL(), QUrl(QString::fromLatin1(row.webURL)));
    }
}

// A page address is stored as the URL it reads as would spell it, whether it is taken as it stands
// or read into a URL first; what reads as no http(s) page is none.
TEST(PullRequestAdapters, aPageAddressIsStoredInTheSpellingOfTheURLItReadsAs)
{
    const char* const addresses[] = {
        "https://github.example.test/a/b/pull/5",
        "http://127.0.0.1:8080/a/b/-/merge_requests/1",
        "https://github.example.test",
        "https://GitHub.Example.Test/a/b/pull/5",
        "HTTPS://github.example.test/a/b/pull/5",
        "  https://github.example.test/a/b/pull/5\n",
        "https://github.example.test/a/b/pull/5#discussion_r1",
        "https://dev.example.test/acme/Tools/_git/tool/pullrequest/1?_a=overview",
        "https://github.example.test/a/caf\xc3\xa9/pull/5",
        "https://github.example.test/a/b%20c/pull/5",
        "https://github.example.test/a/b c/pull/5",
        "https://github.example.test:0443/a",
        "https://user@github.example.test/a",
        "ftp://github.example.test/a",
        "javascript:alert(1)",
        "https:///a",
        "/a/b/pull/5",
        "not a URL",
        "",
    };
    for (const char* address : addresses) {
        const QString text = QString::fromUtf8(address);
        const QUrl url = VLServicePullRequestAdapter::webURLFromString(text);
        const QString expected = url.isEmpty() ? QString() : url.toString(QUrl::FullyEncoded);
        const QString stored = VLServicePullRequestAdapter::webURLStringFromString(text);
        EXPECT_EQ(stored.toStdString(), expected.toStdString()) << address;
        EXPECT_EQ(stored.isNull(), expected.isNull()) << address;
    }
}

// Text is kept as sent, line breaks and control characters included; a value of the wrong type
// is absent, never a number or text made up.
TEST(PullRequestAdapters, serviceTextIsKeptAndWrongTypesAreAbsent)
{
    const QByteArray json = R"({"id": 9, "iid": "2", "title": "a\nb\u0007c", "description": 7,
        "author": {"id": 3, "username": "ada"}, "user_notes_count": "many",
        "source_branch": "topic", "target_branch": ["main"], "sha": "abc"})";
    const auto adapter = adapt("GitLab", json);
    ASSERT_TRUE(adapter);
    EXPECT_EQ(adapter->servicePullRequestIdentifier(), QStringLiteral("9"));
    EXPECT_EQ(adapter->servicePullRequestNumber(), -1);
    EXPECT_EQ(adapter->servicePullRequestTitle(), QStringLiteral("a\nb\u0007c"));
    EXPECT_TRUE(adapter->servicePullRequestBody().isNull());
    EXPECT_EQ(adapter->servicePullRequestNumberOfComments(), -1);
    ASSERT_TRUE(adapter->servicePullRequestUser());
    EXPECT_EQ(adapter->servicePullRequestUser()->serviceAccountUsername(), QStringLiteral("ada"));
    EXPECT_EQ(adapter->servicePullRequestBranch()->servicePullRequestBranchRefName(),
              QStringLiteral("topic"));
    EXPECT_EQ(adapter->servicePullRequestBranch()->servicePullRequestBranchCommitHash(),
              QStringLiteral("abc"));
    EXPECT_TRUE(adapter->servicePullRequestBaseBranch()->servicePullRequestBranchRefName().isNull());
    EXPECT_TRUE(adapter->servicePullRequestBaseBranch()->servicePullRequestBranchCommitHash().isNull());
    EXPECT_FALSE(adapt("GitLab", R"({"iid": 2})")) << "no ID, no pull request";
}

// Each service marks a pull request its author holds back from review in its own field (GitLab
// before 14.0 as "work in progress"); a flag of another type, or none, is no draft.
TEST(PullRequestAdapters, theDraftFlagOfEachServiceIsRead)
{
    const struct {
        const char* service;
        QByteArray json;
        bool draft;
    } rows[] = {
        {"GitHub", R"({"id": 1, "state": "open", "draft": true})", true},
        {"GitHub", R"({"id": 1, "state": "open", "draft": false})", false},
        {"GitHub", R"({"id": 1, "state": "open", "draft": "yes"})", false},
        {"GitLab", R"({"id": 9, "state": "opened", "draft": true, "work_in_progress": true})", true},
        {"GitLab", R"({"id": 9, "state": "opened", "work_in_progress": true})", true},
        {"GitLab", R"({"id": 9, "state": "opened", "draft": false, "work_in_progress": false})", false},
        {"Bitbucket", R"({"id": 3, "state": "OPEN", "draft": true})", true},
        {"Bitbucket", R"({"id": 3, "state": "OPEN"})", false},
        {"Stash", R"({"id": 4, "state": "OPEN", "draft": true})", true},
        {"Stash", R"({"id": 4, "state": "OPEN", "draft": false})", false},
        {"Azure", R"({"pullRequestId": 22, "status": "active", "isDraft": true})", true},
        {"Azure", R"({"pullRequestId": 22, "status": "active", "isDraft": false})", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.json.toStdString());
        const auto adapter = adapt(row.service, row.json);
        ASSERT_TRUE(adapter);
        EXPECT_EQ(adapter->servicePullRequestIsDraft(), row.draft);
    }
}
