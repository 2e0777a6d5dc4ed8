/*
 * Answers the general repository questions from one fetched GitLab project, whose record is moved
 * in at construction. The owner is chosen and wrapped once, by the constructor; the other answers
 * are read or derived from the record at each call. Clone and web address are offered both as a
 * QUrl and as text.
 */
#pragma once

#include "GitLabAPIProject.h"
#include "VLServiceRepositoryAdapter.h"

// A project as a repository, owned by its user, else by its group.
class VLGitLabAPIProjectAdapter : public VLServiceRepositoryAdapter {
public:
    explicit VLGitLabAPIProjectAdapter(GitLabAPIProject project);

    QString serviceRepositoryID() const override { return QString::number(m_project.projectID); }
    QString serviceRepositoryParentRepositoryID() const override;
    QString serviceRepositoryName() const override { return m_project.name; }
    QString serviceRepositoryTitle() const override { return m_project.title; }
    QString serviceRepositoryDescription() const override { return m_project.userDescription; }
    // GitLab counts more than commits as activity, so this date can be later than the last commit.
    QDateTime serviceRepositoryLastCommitDate() const override { return m_project.lastActivityDate; }
    QDateTime serviceRepositoryCreationDate() const override { return m_project.creationDate; }
    QUrl serviceRepositoryCloneURL() const override { return QUrl(m_project.httpURLString); }
    QString serviceRepositoryCloneURLString() const override
    {
        // Starts from the text in the record and not from the QUrl above, because parsing can
        // change the spelling, for example by putting the scheme in lower case.
        return VLServiceURLSpelling::storedSpelling(m_project.httpURLString);
    }
    QUrl serviceRepositoryForkURL() const override;
    QUrl serviceRepositoryWebURL() const override { return QUrl(m_project.webURLString); }
    QString serviceRepositoryWebURLString() const override
    {
        return VLServiceURLSpelling::storedSpelling(m_project.webURLString);
    }
    QString serviceRepositorySSHURL() const override { return m_project.sshURL; }
    qint64 serviceRepositoryForks() const override { return m_project.forks; }
    // The project's stars stand for its watchers.
    qint64 serviceRepositoryWatchers() const override { return m_project.stars; }
    // Tied to the parent, so a project reported as forked always has a parent to take the ID and
    // fork URL from.
    bool isServiceRepositoryForked() const override { return m_project.parent != nullptr; }
    VLServiceRepositoryAccessType serviceRepositoryAccessType() const override;
    std::shared_ptr<const VLServiceAccountAdapter> serviceRepositoryOwner() const override { return m_owner; }

private:
    GitLabAPIProject m_project;
    // A user or a group adapter behind the common account interface, or null when the record names
    // neither.
    std::shared_ptr<const VLServiceAccountAdapter> m_owner;
};
