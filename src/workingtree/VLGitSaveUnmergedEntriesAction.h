#pragma once

#include "VLGitWorkingTreeEntriesAction.h"

#include <QUrl>

// Saves one version (1 mine, 2 theirs) of unmerged files below a folder, the temporary folder
// when none is given; the files written are in createdFileURLs once the action finished.
class VLGitSaveUnmergedEntriesAction : public VLGitWorkingTreeEntriesAction {
public:
    using VLGitWorkingTreeEntriesAction::VLGitWorkingTreeEntriesAction;

    qint64 version() const { return m_version; }
    void setVersion(qint64 version) { m_version = version; }
    const QUrl& destinationURL() const { return m_destinationURL; }
    void setDestinationURL(const QUrl& destinationURL) { m_destinationURL = destinationURL; }
    const QList<QUrl>& createdFileURLs() const { return m_createdFileURLs; }

protected:
    bool acceptsEntry(const VLGitWorkingTreeEntry& entry) const override { return entry.isUnmerged(); }
    void performCommand(VLGitWorkingTreeManager& manager, const QList<VLGitWorkingTreeEntry>& entries,
                        CompletionHandler completionHandler) override;

private:
    qint64 m_version = 1;
    QUrl m_destinationURL;
    QList<QUrl> m_createdFileURLs;
};
