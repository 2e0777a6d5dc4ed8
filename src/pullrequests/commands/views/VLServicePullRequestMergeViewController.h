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
inline constexpr char VLUserDefaultsBitbucketPullRequestMergeOption[] =
    "VLUserDefaultsBitbucketPullRequestMergeOption";

// Asks how to merge a pull request: the merge types its service offers (GitHub: merge commit,
// rebase, squash; Bitbucket: merge commit, squash; the others merge as the repository is set up,
// "No merge options") and whether to delete the head branch on the remote afterwards. The last
// choices are preset, each service's merge type under its own key.
class VLServicePullRequestMergeViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLServicePullRequestMergeViewController(std::shared_ptr<VLServicePullRequest> pullRequest,
                                                     QObject* parent = nullptr);
    ~VLServicePullRequestMergeViewController() override;

    VLServicePullRequestMergeType mergeType() const;
    bool removesBranchAfterMerge() const;
    // Where the service's last merge type is kept; empty when it offers no choice.
    QString mergeOptionDefaultsKey() const { return m_mergeOptionDefaultsKey; }
    QComboBox* mergeTypeField() const { return m_mergeTypeField; }
    QCheckBox* removeBranchField() const { return m_removeBranchField; }

protected:
    QWidget* loadContentView() override;

private:
    std::shared_ptr<VLServicePullRequest> m_pullRequest;
    QList<std::pair<QString, VLServicePullRequestMergeType>> m_mergeTypes;
    QString m_mergeOptionDefaultsKey;
    QComboBox* m_mergeTypeField = nullptr;
    QCheckBox* m_removeBranchField = nullptr;
};
