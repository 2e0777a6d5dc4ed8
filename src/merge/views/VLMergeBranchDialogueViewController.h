#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>
#include <memory>

class QCheckBox;
class QComboBox;
class VLGitRepository;

// User-defaults keys of the merge dialogue's remembered choices.
inline constexpr char VLUserDefaultsDialogueOptionMergeAutoCommit[] =
    "VLUserDefaultsDialogueOptionMergeAutoCommit";
inline constexpr char VLUserDefaultsDialogueOptionMergeAlwaysGenerateMergeCommit[] =
    "VLUserDefaultsDialogueOptionMergeAlwaysGenerateMergeCommit";
inline constexpr char VLUserDefaultsDialogueOptionMergeVerifySignatures[] =
    "VLUserDefaultsDialogueOptionMergeVerifySignatures";

// "Merge" and "Rebase": a ref of the repository (or any revision typed in) to merge into HEAD's
// branch or rebase it onto. The merge form also asks how: squash (never remembered), always a merge
// commit, commit at once (only offered with a merge commit: a fast-forward commits nothing),
// verify signatures; the last three are remembered.
class VLMergeBranchDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    enum class Kind { Merge, Rebase };
    VLMergeBranchDialogueViewController(std::shared_ptr<VLGitRepository> repository, Kind kind,
                                        QObject* parent = nullptr);
    static void registerDefaults();

    QString selectedRevision() const;
    // A revision that is not HEAD branch's own stays selected; otherwise HEAD's upstream, else the
    // first ref.
    void setSelectedRevision(const QString& revision);
    // The merge option bits: 1 no commit, 2 squash, 4 no fast-forward, 8 verify signatures.
    quint64 mergeOptions() const;

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;
    bool submitDialogue(ErrorPtr* error) override;

private:
    void updateOptionStates();

    const std::shared_ptr<VLGitRepository> m_repository;
    const Kind m_kind;
    QString m_selectedRevision;
    QPointer<QComboBox> m_revisionField;
    QPointer<QCheckBox> m_squashBox;
    QPointer<QCheckBox> m_mergeCommitBox;
    QPointer<QCheckBox> m_autoCommitBox;
    QPointer<QCheckBox> m_verifyBox;
    // Whether the error shown is the refusal of a revision typed in, which goes once it is retyped.
    bool m_showsUnknownRevision = false;
};
