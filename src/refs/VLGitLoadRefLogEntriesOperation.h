#pragma once

#include "VLGitRefLogEntry.h"
#include "VLGitRepositoryOperation.h"

#include <QList>

// Reads one page of a ref's reflog (a full ref name, or "HEAD"), newest first, narrowed by an
// extended regular expression on the messages when one is given.
class VLGitLoadRefLogEntriesOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadRefLogEntriesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                    const std::shared_ptr<VLGitRepository>& repository, QString fullRefName,
                                    unsigned limit, unsigned offset, QString searchPattern);

    // After success.
    const QList<VLGitRefLogEntry>& refLogEntries() const { return m_refLogEntries; }

protected:
    void execute() override;

private:
    const QString m_fullRefName;
    const unsigned m_limit;
    const unsigned m_offset;
    const QString m_searchPattern;
    QList<VLGitRefLogEntry> m_refLogEntries;
};
