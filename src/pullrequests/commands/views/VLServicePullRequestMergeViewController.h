#pragma once

#include "VLDialogueViewController.h"
#include "VLServicePullRequestMergeOptions.h"

#include <memory>

class QCheckBox;
class QComboBox;
class VLServicePullRequest;

inline constexpr char VLUserDefaultsPullRequestRemoveBranchAfterMerge[] =
    "VLUserDefaultsPullRequestRemoveBranchAfterMerge";
inline constexpr char VLUserDefaultsGitHubPullRequestMergeOption[] =
    "VLUserDefaultsGitHubPullRequestMergeOption";

// Asks how to merge a pull request: the merge types its service offers (GitHub: merge commit,
// rebase, squash; the others merge as the repository is set up, "No merge options") and whether
// to delete the head branch on the remote afterwards. The last choices are preset.
class VLServicePullRequestMergeViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLServicePullRequestMergeViewController(std::shared_ptr<VLServicePullRequest> pullRequest,
                                                     QObject* parent = nullptr);
    ~VLServicePullRequestMergeViewController() override;

    VLServicePullRequestMergeType mergeType() const;
    bool removesBranchAfterMerge() const;
    // Whether the service lets the user choose a merge type.
    bool offersMergeTypes() const { return m_offersMergeTypes; }
    QComboBox* mergeTypeField() const { return m_mergeTypeField; }
    QCheckBox* removeBranchField() const { return m_removeBranchField; }

protected:
    QWidget* loadContentView() override;

private:
    std::shared_ptr<VLServicePullRequest> m_pullRequest;
    bool m_offersMergeTypes = false;
    QComboBox* m_mergeTypeField = nullptr;
    QCheckBox* m_removeBranchField = nullptr;
};
