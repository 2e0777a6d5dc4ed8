#pragma once

#include "Error.h"
#include "NotificationCenter.h"
#include "VLDialogueViewController.h"
#include "VLGitFlowBranchKind.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class VLGPGKeyPopUpButton;
class QPlainTextEdit;
class VLGitBranch;
class VLGitRepository;

inline constexpr char VLUserDefaultsGitFlowFinishFeatureAlwaysCreateMergeCommit[] =
    "VLUserDefaultsGitFlowFinishFeatureAlwaysCreateMergeCommit";
inline constexpr char VLUserDefaultsGitFlowFinishFeatureAlwaysPreserveMergeCommits[] =
    "VLUserDefaultsGitFlowFinishFeatureAlwaysPreserveMergeCommits";
inline constexpr char VLUserDefaultsGitFlowFinishFeatureAlwaysRebase[] =
    "VLUserDefaultsGitFlowFinishFeatureAlwaysRebase";
inline constexpr char VLUserDefaultsGitFlowFinishReleaseAlwaysSkipTagging[] =
    "VLUserDefaultsGitFlowFinishReleaseAlwaysSkipTagging";
inline constexpr char VLUserDefaultsGitFlowFinishHotfixAlwaysSkipTagging[] =
    "VLUserDefaultsGitFlowFinishHotfixAlwaysSkipTagging";

// "Finish Feature" (release, hotfix): the branch among those of its kind (the given one, else HEAD's
// when it is of the kind, else the first), the options the user last chose (kept in the user
// defaults), and for a release or hotfix the tag message, skipping the tag and signing it with a key:
// one row per GPG key record, the configured signing key chosen ("GPG Key Not Found" when no record
// has it, "No GPG Key" when there are no rows else). A tag is signed only while a default gpg is
// known, which the sheet follows while it is shown. A version tag that is there already (a finish
// stopped after tagging) is kept by the script, so no message is asked for then; whether it is that
// finish's tag is asked of git in the background, and a tag of another origin is refused unless the
// tag is skipped. Submitting is possible while the finish validator accepts the choice.
class VLGitFlowFinishBranchDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLGitFlowFinishBranchDialogueViewController(std::shared_ptr<VLGitRepository> repository,
                                                VLGitFlowBranchKind kind, std::shared_ptr<VLGitBranch> branch,
                                                QObject* parent = nullptr);

    std::shared_ptr<VLGitBranch> branch() const;
    // The finish option bits of the kind.
    quint64 options() const;
    // Null until the user typed one; empty when the version tag is there already.
    QString tagMessage() const;
    // The chosen key; empty for none.
    QString gpgKeyFingerprint() const;
    bool validatesSubmitButton() const override { return m_valid; }

protected:
    QWidget* loadContentView() override;

private:
    void revalidate();
    QCheckBox* addOption(QWidget* view, const QString& title, const QString& objectName, const QString& key);
    bool signsTag() const;
    // The chosen branch's version tag when the repository has it already.
    QString existingVersionTag() const;
    // The refusal of a version tag there already that no earlier finish of the branch made; none
    // for its own, and until git has answered (the question is asked once).
    ErrorPtr refusalOfExistingVersionTag(const QString& tagName, const VLGitBranch& branch);

    const std::shared_ptr<VLGitRepository> m_repository;
    const VLGitFlowBranchKind m_kind;
    QList<std::shared_ptr<VLGitBranch>> m_branches;
    int m_branchIndex = -1;
    // A given branch that is not of the kind, which the validator then names.
    std::shared_ptr<VLGitBranch> m_foreignBranch;
    QString m_tagMessage;
    QString m_signingKey;
    QPointer<QPlainTextEdit> m_tagMessageField;
    QPointer<QLabel> m_existingTagLabel;
    QPointer<VLGPGKeyPopUpButton> m_gpgKeyField;
    QPointer<QCheckBox> m_signTagCheckBox;
    ObserverToken m_gpgBinaryObserver;
    // By tag and branch name: asked, and git's answer once it came.
    QSet<QString> m_versionTagChecksAsked;
    QHash<QString, ErrorPtr> m_versionTagChecks;
    bool m_valid = false;
};
