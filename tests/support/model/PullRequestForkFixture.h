/*
 * Sets up a pull request whose head commits exist in a served fork but not in the clone. SetUp
 * works in two halves: git first makes the upstream, the clone and ann's branch, then records are
 * made that describe them, with the head hash carried from one half to the other. The remaining
 * methods let a test add requests and compare the clone's refs before and after a command. Base
 * must supply the model fixture's members and a `record`.
 */
#pragma once

#include "ErrorDescription.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "TemporaryHTTPGitServer.h"
#include "VLGitBranch.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"

#include <QFile>
#include <QUrl>

// A clone made by git whose origin is linked to the service repository ada/tool, and ann's fork
// of it served over http by git http-backend (anyone may fetch), where ann's branch fix/login has
// two commits the clone does not have; pull request 1 asks to merge ann:fix/login into main.
// Over a fixture of the model that holds the clone's `record` (a window's too).
template <class Base> class PullRequestForkFixtureOn : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        ASSERT_TRUE(server.start()) << server.error().toStdString();
        forkURL = server.makeRepository(QStringLiteral("fork.git"));
        // Members of Base need `this->` here: Base is a template parameter, so its names are not
        // looked up otherwise.
        this->folders.makeBareRepository(QStringLiteral("upstream.git"));
        this->folders.makeRepository();
        git({"remote", "add", "origin", QUrl::fromLocalFile(this->folders.path("upstream.git")).toString()});
        // Fills the upstream before ann clones it, so that her branch starts from the clone's main
        // and shares its history.
        git({"push", "-q", "origin", "main"});
        this->folders.git({"clone", "-q", this->folders.path("upstream.git"), this->folders.path("ann")});
        this->folders.git({"checkout", "-q", "-b", "fix/login"}, "ann");
        this->folders.writeFile("ann/login.txt", "check the password\n");
        this->folders.commitAll("ann", "Check the password");
        this->folders.writeFile("ann/login.txt", "check the password twice\n");
        this->folders.commitAll("ann", "Check it twice");
        // Goes to the fork's folder on disk, not over http. Only fix/login is pushed, and main's
        // commits come along as its ancestors.
        this->folders.git({"push", "-q", server.repositoryPath("fork.git"), "fix/login"}, "ann");
        // Read after the second commit, so this is the tip that the pull request names as its
        // head.
        forkHead = hashIn("ann", "fix/login");

        this->record = this->makeRecord("repo");
        ErrorPtr error;
        auto service =
            VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitHub, this->mainContext(), &error);
        ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        // Only ada's account gets an authentication method and is marked valid here; ann's stays
        // as it was created.
        ada->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::BasicAuth);
        ada->setValid(true);
        ann = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ann"));
        tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), ada);
        // Both service repositories are named "tool"; the owner tells ada/tool from ann/tool.
        fork = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), ann);
        fork->setCloneURL(QUrl(forkURL));
        // The `template` keyword is needed because the context's type depends on Base; without it
        // the `<` would be read as less-than.
        auto origin = this->mainContext().template insert<VLGitRemote>();
        origin->setName(QStringLiteral("origin"));
        this->record->addToMany(QStringLiteral("remotes"), origin);
        origin->setServiceRepository(tool);
        // Needs ada, tool and fork set above, and leaves its records to the save that follows.
        pullRequest = makePullRequest(1, ann, QStringLiteral("fix/login"), forkHead);
        ASSERT_TRUE(this->mainContext().save(&error)) << describe(error);
    }

    // Does not save, so a test that adds a request calls save() afterwards. The head is always
    // placed in ann's fork, whoever the author is, and the base is main of ada/tool.
    std::shared_ptr<VLServicePullRequest> makePullRequest(qint64 number,
                                                          const std::shared_ptr<VLServiceAccount>& author,
                                                          const QString& headRefName, const QString& headHash)
    {
        auto made = VLServicePullRequest::servicePullRequestWithIdentifier(
            QString::number(number), author, number, QDateTime::currentDateTimeUtc(), tool,
            this->mainContext());
        made->setForkedRepository(true);
        made->setBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
            headRefName, headHash, author, fork, this->mainContext()));
        made->setBaseBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
            QStringLiteral("main"), QString(), ada, tool, this->mainContext()));
        return made;
    }
    void save()
    {
        ErrorPtr error;
        // A failure here ends only save(), and the calling test runs on.
        ASSERT_TRUE(this->mainContext().save(&error)) << describe(error);
    }

    QByteArray git(const QStringList& arguments) const
    {
        return this->folders.git(arguments, QStringLiteral("repo"));
    }
    QString hashIn(const QString& folder, const QString& revision) const
    {
        // After --end-of-options, a revision that begins with a dash is not taken for an option.
        return QString::fromLatin1(
                   this->folders.git({"rev-parse", "--verify", "--end-of-options", revision}, folder))
            .trimmed();
    }
    QString hash(const QString& revision) const { return hashIn(QStringLiteral("repo"), revision); }
    // The object the ref names, empty when there is no such ref.
    QString refHash(const QString& fullRefName) const
    {
        // The full name must match: "main" does not find "refs/heads/main". A ref name cannot hold
        // a space, so the first one splits the line: "refs/heads/main 1a2b" gives the name and
        // then "1a2b".
        for (const QString& line : refs())
            if (line.section(QLatin1Char(' '), 0, 0) == fullRefName)
                return line.section(QLatin1Char(' '), 1);
        return {};
    }
    // Every ref of the clone, "name hash" each.
    QStringList refs() const
    {
        // Git ends its output with a newline; skipping empty parts keeps that from adding an empty
        // entry, and a clone without refs gives an empty list.
        return QString::fromUtf8(git({"for-each-ref", "--format=%(refname) %(objectname)"}))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    TemporaryHTTPGitServer server{QString(), QString()};
    QString forkURL;
    QString forkHead;
    std::shared_ptr<VLServiceAccount> ada;
    std::shared_ptr<VLServiceAccount> ann;
    std::shared_ptr<VLServiceRepository> tool;
    std::shared_ptr<VLServiceRepository> fork;
    std::shared_ptr<VLServicePullRequest> pullRequest;
};

// Adds the `record` that the template's SetUp assigns. A window fixture declares its own and can
// be the Base directly.
class ModelFixtureWithRecord : public ModelFixture {
protected:
    std::shared_ptr<VLGitRepository> record;
};

// Over the model fixture alone.
class PullRequestForkFixture : public PullRequestForkFixtureOn<ModelFixtureWithRecord> {};
