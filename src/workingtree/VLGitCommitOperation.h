#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

class GitCancellationToken;

// Bits of a commit.
enum VLGitCommitOption : quint64 { VLGitCommitOptionAmend = 1, VLGitCommitOptionSignOff = 2 };
using VLGitCommitOptions = quint64;

// Commits the index with the message through the repository's hooks; git signs it when the
// configuration asks. Only the two option bits reach git.
class VLGitCommitOperation : public VLGitWorkingTreeEntriesOperation {
public:
    VLGitCommitOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                         const std::shared_ptr<VLGitRepository>& repository, QString message,
                         VLGitCommitOptions options);

    const QString& message() const { return m_message; }
    VLGitCommitOptions options() const { return m_options; }
    static unsigned gitCommitOptionsFromCommitOptions(VLGitCommitOptions options);
    // The new commit, once the operation succeeded.
    const QString& commitHash() const { return m_commitHash; }

    QString title() const override;
    // Ends git and the hooks it runs: nothing is committed.
    void cancel() override;

protected:
    void execute() override;

private:
    const QString m_message;
    const VLGitCommitOptions m_options;
    QString m_commitHash;
    const std::shared_ptr<GitCancellationToken> m_cancellationToken;
};
