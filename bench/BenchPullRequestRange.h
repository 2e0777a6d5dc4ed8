#pragma once

#include "TemporaryRepository.h"
#include "ZODivRepository.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class GitArguments;
class VLGitRepository;
class VLServiceAccount;
class VLServicePullRequest;

// A pull request over a range made by `git fast-import` in a temporary folder: the clone's record,
// its origin (in git's configuration too) linked to the repository "tool" of the account given,
// else of GitLab's user "ada", with origin/main at main (and, in git, origin/topic at topic), and pull request 1 from topic (its head)
// into main. The stream's commits go on refs/heads/topic and refs/heads/main.
class BenchPullRequestRange {
public:
    // One commit of the stream, after the commit marked `from` (0: none), with the files given.
    static QByteArray commitBlock(const char* ref, int mark, int from, qint64 time, const QByteArray& files);
    static QByteArray inlineFile(const QByteArray& path, const QByteArray& contents);
    static double median(QList<double> values);

    // Made in the main context of an open bench store, and saved.
    explicit BenchPullRequestRange(const QByteArray& stream,
                                   std::shared_ptr<VLServiceAccount> account = nullptr);

    const ZODivRepository& gitRepository() const { return m_gitRepository; }
    const QString& baseHash() const { return m_baseHash; }
    const QString& headHash() const { return m_headHash; }
    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    const std::shared_ptr<VLServicePullRequest>& pullRequest() const { return m_pullRequest; }

    // Git alone, off the main thread as everywhere in the program; its output read and dropped.
    double gitMilliseconds(const GitArguments& arguments) const;

private:
    TemporaryRepository m_temporary;
    ZODivRepository m_gitRepository;
    QString m_baseHash;
    QString m_headHash;
    std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLServicePullRequest> m_pullRequest;
};
