/*
 * Builds a commit history from `git fast-import` text and the records that place a pull request on
 * it. A test joins commits and their file commands into one stream and gives it to makeRepository,
 * which also makes the account and service repository. makePullRequest uses both, so it comes
 * second. hash turns a revision of the clone into the head hash it takes.
 */
#pragma once

#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"

#include <QDateTime>
#include <QTimeZone>

// One commit of a fast-import stream, at that hour of a day of January 2026 (UTC), by ada or bob.
inline QByteArray fastImportCommit(const char* ref, int mark, int from, int merge, const char* author,
                                   int day, int hour, const char* subject, const QByteArray& fileCommands)
{
    // Comparing with a QByteArray compares the text, not the pointers. An author other than "bob"
    // is written as Ada.
    const QByteArray who =
        author == QByteArrayLiteral("bob") ? "Bob Builder <bob@example.test>" : "Ada <ada@example.test>";
    const QDateTime when(QDate(2026, 1, day), QTime(hour, 0), QTimeZone::utc());
    // Day 5 at hour 10 gives "1767607200 +0000". With author and committer times fixed, the same
    // stream gives the same commit hashes in every run.
    const QByteArray stamp = QByteArray::number(when.toSecsSinceEpoch()) + " +0000";
    // The number after "data" must be the exact byte count of the subject: "Add" gives "data 3".
    // The newline after it is not counted.
    QByteArray text = "commit " + QByteArray(ref) + "\nmark :" + QByteArray::number(mark) + "\nauthor " +
                      who + " " + stamp + "\ncommitter " + who + " " + stamp + "\ndata " +
                      QByteArray::number(qstrlen(subject)) + "\n" + subject + "\n";
    // Mark 0 means no parent given: the first commit on a ref is then a root commit, while a later
    // one follows the ref's current tip.
    if (from)
        text += "from :" + QByteArray::number(from) + "\n";
    // Must come after the "from" line, whose commit is the first parent.
    if (merge)
        text += "merge :" + QByteArray::number(merge) + "\n";
    return text + fileCommands + "\n";
}

inline QByteArray fastImportFile(const char* path, const QByteArray& contents)
{
    // Counted in bytes, so the contents may hold newlines: "one\n" gives "data 4".
    return "M 644 inline " + QByteArray(path) + "\ndata " + QByteArray::number(contents.size()) + "\n" +
           contents + "\n";
}

// A clone whose origin/main (as the record knows it) is a pull request's base and whose head is
// the given ref's commit, on a GitLab service repository ada/tool.
class PullRequestRepositoryFixture : public ModelFixture {
protected:
    void makeRepository(const QByteArray& stream)
    {
        folders.makeRepositoryFromFastImport(stream);
        record = makeRecord(QStringLiteral("repo"));
        ErrorPtr error;
        auto service =
            VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitLab, mainContext(), &error);
        ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), ada);
        auto origin = mainContext().insert<VLGitRemote>();
        origin->setName(QStringLiteral("origin"));
        record->addToMany(QStringLiteral("remotes"), origin);
        origin->setServiceRepository(tool);
        remoteMain = mainContext().insert<VLGitRemoteBranch>();
        remoteMain->setFullRefName(QStringLiteral("refs/remotes/origin/main"));
        // Nothing is fetched: the record takes the commit of the clone's own main, so the stream
        // must make that branch.
        remoteMain->setCommitHash(hash(QStringLiteral("main")));
        origin->addToMany(QStringLiteral("branches"), remoteMain);
        ASSERT_TRUE(mainContext().save(&error));
    }

    std::shared_ptr<VLServicePullRequest> makePullRequest(qint64 number, const QString& headHash)
    {
        auto made = VLServicePullRequest::servicePullRequestWithIdentifier(
            QString::number(number), ada, number, QDateTime::currentDateTimeUtc(), tool, mainContext());
        made->setBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
            QStringLiteral("topic"), headHash, ada, tool, mainContext()));
        // The base branch gets an empty hash, so the base commit is known from remoteMain and not
        // from the request.
        made->setBaseBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
            QStringLiteral("main"), QString(), nullptr, tool, mainContext()));
        ErrorPtr error;
        // EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(mainContext().save(&error));
        return made;
    }

    QString hash(const QString& revision) const
    {
        return QString::fromLatin1(folders
                                       .git({QStringLiteral("rev-parse"), QStringLiteral("--verify"),
                                             QStringLiteral("--quiet"), revision},
                                            QStringLiteral("repo"))
                                       .trimmed());
    }

    // These four are null until makeRepository has run.
    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLServiceAccount> ada;
    std::shared_ptr<VLServiceRepository> tool;
    std::shared_ptr<VLGitRemoteBranch> remoteMain;
};
