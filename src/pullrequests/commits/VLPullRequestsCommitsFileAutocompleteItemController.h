#pragma once

#include "VLPullRequestsCommitsLoadingAutocompleteItemController.h"

// File suggestions of a pull request's commits: the files of the head commit (also those the pull
// request leaves alone) whose name, else whose path, holds the typed characters in order, best
// first. The history manager keeps the listing, so typing does not list the tree again. Without a
// head there are none; a failed listing ends the load with the rows it had. Main thread.
class VLPullRequestsCommitsFileAutocompleteItemController : public VLPullRequestsCommitsLoadingAutocompleteItemController {
public:
    static constexpr qsizetype MaximumNumberOfItems = 100;

    void setHeadCommitHash(const QString& hash) { m_headCommitHash = hash; }

    void reload() override;

private:
    QString m_headCommitHash;
};
