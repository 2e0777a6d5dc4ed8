#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class VLGitCommit;
class VLGitRepository;

// User-defaults keys of the cherry-pick and revert sheets' remembered choices (none registered:
// each reads off until the user sets it).
inline constexpr char VLUserDefaultsDialogueOptionCherryPickAlwaysGenerateMergeCommit[] =
    "VLUserDefaultsDialogueOptionCherryPickAlwaysGenerateMergeCommit";
inline constexpr char VLUserDefaultsDialogueOptionCherryPickUseFastForward[] =
    "VLUserDefaultsDialogueOptionCherryPickUseFastForward";
inline constexpr char VLUserDefaultsDialogueOptionRevertAlwaysGenerateMergeCommit[] =
    "VLUserDefaultsDialogueOptionRevertAlwaysGenerateMergeCommit";

// "Cherry-Pick" and "Revert": the commits' options before they are applied. Their commits load in
// the background; a merge commit alone offers the parent it is taken against (its mainline), one
// among several commits is refused and cannot be submitted. Whether the result is committed at
// once is remembered, and for a cherry-pick whether it fast-forwards where it can (only while it
// commits).
class VLApplyRevisionsDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    enum class Kind { CherryPick, Revert };
    VLApplyRevisionsDialogueViewController(std::shared_ptr<VLGitRepository> repository, Kind kind,
                                           QStringList revisions, QObject* parent = nullptr);
    // A fast-forward without committing cannot be chosen: a stored pair of them is reset.
    static void migrateDefaults();

    const QStringList& revisions() const { return m_revisions; }
    // The chosen parent's number (1 the first) for a merge commit; 0 otherwise.
    unsigned mainlineParentNumber() const;
    // Bits: 1 no commit, 2 fast-forward (cherry-pick).
    quint64 options() const;
    bool isLoadingCommits() const { return m_isLoadingCommits; }

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;
    bool submitDialogue(ErrorPtr* error) override;

private:
    void loadCommits();
    void commitsDidLoad(const QList<VLGitCommit>& commits);
    void parentCommitsDidLoad(const QList<VLGitCommit>& parents);
    void loadingDidFail(const QString& message);
    void updateOptionStates();

    const std::shared_ptr<VLGitRepository> m_repository;
    const Kind m_kind;
    const QStringList m_revisions;
    bool m_isLoadingCommits = false;
    bool m_isRefused = false;
    QPointer<QFormLayout> m_form;
    QPointer<QLabel> m_commitLabel;
    QPointer<QComboBox> m_mainlineField;
    QPointer<QCheckBox> m_autoCommitBox;
    QPointer<QCheckBox> m_fastForwardBox;
};
