#pragma once

#include "VLGitAction.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <memory>

class VLGitDiffOptions;

// Saves chosen commits as patch files, one per commit, numbered from the oldest: revisions are
// given newest first, as lists show them, and the last one gets number 1. Every commit is tried;
// the action fails when any patch could not be written, and still names the files that were.
class VLGitSavePatchAction : public VLGitAction {
public:
    using VLGitAction::VLGitAction;

    void setRevisions(const QStringList& revisions) { m_revisions = revisions; }
    // None: the repository's own folder.
    void setDestinationURL(const QUrl& destinationURL) { m_destinationURL = destinationURL; }
    // Only omitsPrefixes is used.
    void setOptions(std::shared_ptr<const VLGitDiffOptions> options) { m_options = std::move(options); }

    // Once ended, in the files' numbering order.
    QList<QUrl> createdPatchFileURLs() const;

protected:
    void main() override;

private:
    QStringList m_revisions;
    QUrl m_destinationURL;
    std::shared_ptr<const VLGitDiffOptions> m_options;
    QList<QList<QUrl>> m_patchFileURLs; // by number - 1
    qsizetype m_remaining = 0;
    ErrorPtr m_lastError;
    QStringList m_failedRevisions;
};
