/*
 * Builds the sheet that picks a branch or revision to merge from or rebase onto, with extra
 * options for a merge. loadContentView fills the field from the repository's refs, leaving out the
 * current branch, and suggests a preset. Until the view exists, the selection comes from a member
 * and the merge options from the user defaults; afterwards the controls decide. submitDialogue
 * looks the revision up in the repository, and only a known one lets the merge choices be stored
 * and the sheet close.
 */
#include "VLMergeBranchDialogueViewController.h"

#include "UserDefaults.h"
#include "VLGitBranch.h"
#include "VLGitHistoryManager.h"
#include "VLGitRef.h"
#include "VLGitRepository.h"
#include "VLValidator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <algorithm>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLMergeBranchDialogueViewController", source);
}

bool defaultFor(const char* key)
{
    return UserDefaults::standardUserDefaults().boolForKey(QString::fromLatin1(key));
}

void setDefault(const char* key, bool value)
{
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(key), value);
}

// A branch's menu names it by its full name, so that a tag of the same name is not taken instead;
// the field and its list show the name the user knows where no other ref goes by it, and the full
// name, which git takes as it is, where a tag or a local and a remote branch share the name.
QString shownRevision(const QString& revision, const QList<std::shared_ptr<VLGitRef>>& refs)
{
    // A revision that matches no full ref name, such as a typed commit hash, is returned
    // unchanged, and so is a ref without a short name.
    const auto named = std::find_if(refs.cbegin(), refs.cend(),
                                    [&](const auto& ref) { return ref->fullRefName() == revision; });
    if (named == refs.cend() || (*named)->refName().isEmpty())
        return revision;
    const QString name = (*named)->refName();
    // The ref counts itself, so 1 means the name is unique. A branch and a tag both called v1 give
    // 2, and the full name is shown.
    const auto sharing =
        std::count_if(refs.cbegin(), refs.cend(), [&](const auto& ref) { return ref->refName() == name; });
    return sharing == 1 ? name : revision;
}

} // namespace

VLMergeBranchDialogueViewController::VLMergeBranchDialogueViewController(
    std::shared_ptr<VLGitRepository> repository, Kind kind, QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_kind(kind)
{
    if (kind == Kind::Merge) {
        setMessageTitle(text("Merge"));
        setMessageText(text("Integrates the changes from the chosen branch into your current HEAD branch."));
        setSubmitButtonTitle(text("Merge"));
    } else {
        setMessageTitle(text("Rebase"));
        setMessageText(text("Integrates the changes from the chosen branch into your working copy. Your "
                            "current HEAD branch will be rebased onto the integrated revisions."));
        setSubmitButtonTitle(text("Rebase"));
    }
    setCancelButtonTitle(text("Cancel"));
    setShowsContentView(true);
    setHelpPath(QStringLiteral("branches-and-tags/merge-rebase/mac"));
}

// Of the merge options only auto-commit is given a registered default of on.
void VLMergeBranchDialogueViewController::registerDefaults()
{
    UserDefaults::standardUserDefaults().registerDefaults(
        {{QString::fromLatin1(VLUserDefaultsDialogueOptionMergeAutoCommit), true}});
}

// Once the field exists its trimmed text is the answer and the member is no longer consulted, so
// text of spaces alone counts as empty.
QString VLMergeBranchDialogueViewController::selectedRevision() const
{
    return m_revisionField ? m_revisionField->currentText().trimmed() : m_selectedRevision;
}

// Works before and after the view is built. Set earlier, the revision is only a preset, which
// loadContentView replaces if it is empty or the current branch.
void VLMergeBranchDialogueViewController::setSelectedRevision(const QString& revision)
{
    m_selectedRevision = revision;
    if (m_revisionField) {
        m_revisionField->setCurrentText(revision);
        m_revisionField->lineEdit()->selectAll();
    }
}

// Adds up bits: 1 no commit, 2 squash, 4 always a merge commit, 8 verify signatures. Without the
// merge-commit choice autoCommits is true whatever its box says, so bit 1 appears only together
// with bit 4. Merge commit on with auto-commit and the rest off gives 4 + 1 = 5.
quint64 VLMergeBranchDialogueViewController::mergeOptions() const
{
    // Squashing has no stored default, so without its box it counts as off.
    const bool squashes = m_squashBox && m_squashBox->isChecked();
    const bool mergeCommit = m_mergeCommitBox
                                 ? m_mergeCommitBox->isChecked()
                                 : defaultFor(VLUserDefaultsDialogueOptionMergeAlwaysGenerateMergeCommit);
    const bool autoCommits =
        !mergeCommit || (m_autoCommitBox ? m_autoCommitBox->isChecked()
                                         : defaultFor(VLUserDefaultsDialogueOptionMergeAutoCommit));
    const bool verifies = m_verifyBox ? m_verifyBox->isChecked()
                                      : defaultFor(VLUserDefaultsDialogueOptionMergeVerifySignatures);
    return (squashes ? 2 : 0) | (mergeCommit ? 4 : 0) | (autoCommits ? 0 : 1) | (verifies ? 8 : 0);
}

// Tests only for text, as it runs on each edit; whether the revision exists is asked once, on
// submitting.
bool VLMergeBranchDialogueViewController::validatesSubmitButton() const
{
    return !selectedRevision().isEmpty();
}

QWidget* VLMergeBranchDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_revisionField = new QComboBox(view);
    m_revisionField->setObjectName(QStringLiteral("revisionField"));
    m_revisionField->setEditable(true);
    m_revisionField->setInsertPolicy(QComboBox::NoInsert);
    m_revisionField->setMinimumContentsLength(32);
    const auto head = m_repository->headBranch();
    const QList<std::shared_ptr<VLGitRef>> refs = m_repository->allRefsSortedByRelevance();
    // The current branch is left out, since merging it into itself or rebasing it onto itself has
    // no effect. With no head branch, every ref that has a short name is listed.
    for (const auto& ref : refs)
        if (!ref->refName().isEmpty() && !(head && ref->fullRefName() == head->fullRefName()))
            m_revisionField->addItem(shownRevision(ref->fullRefName(), refs));
    if (m_revisionField->count() == 0)
        setErrorMessage(text("This repository has no refs yet"));
    // An empty preset or the current branch itself gives way to the tracked branch, or else to the
    // first entry. With no entries itemText(0) is empty, and so the submit button stays off.
    if (m_selectedRevision.isEmpty() || (head && m_selectedRevision == head->revision())) {
        const auto tracked = head ? head->trackedRef() : nullptr;
        m_selectedRevision = tracked ? tracked->refName() : m_revisionField->itemText(0);
    }
    // A preset given as a full ref name is shown in the same form as its entry in the list.
    m_selectedRevision = shownRevision(m_selectedRevision, refs);
    m_revisionField->setCurrentText(m_selectedRevision);
    // The preset is a suggestion: what the user types replaces it rather than running on from it.
    m_revisionField->lineEdit()->selectAll();
    // Connected after the preset is filled in, so only later changes arrive here. Just the
    // unknown-revision message is cleared; the one about a repository without refs remains while
    // the user types.
    connect(m_revisionField, &QComboBox::currentTextChanged, this, [this] {
        if (m_showsUnknownRevision) {
            m_showsUnknownRevision = false;
            setErrorMessage({});
        }
        validatesSubmitButtonDidChange();
    });
    layout->addRow(m_kind == Kind::Merge ? text("Merge from:") : text("Rebase onto:"), m_revisionField);
    // A rebase has no further options: the boxes stay null, and submitDialogue leaves them alone
    // for this kind.
    if (m_kind == Kind::Rebase)
        return view;

    // The tick is set before the signal is connected. updateOptionStates uses all four boxes, so
    // it must not run while some of them are still null.
    const auto addBox = [&](const char* name, const QString& title, bool checked) {
        auto* box = new QCheckBox(title, view);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(checked);
        layout->addRow(QString(), box);
        connect(box, &QCheckBox::toggled, this, [this] { updateOptionStates(); });
        return box;
    };
    m_squashBox = addBox("squashBox", text("Squash commits"), false);
    m_mergeCommitBox = addBox("mergeCommitBox", text("Create a new commit even if fast-forward is possible"),
                              defaultFor(VLUserDefaultsDialogueOptionMergeAlwaysGenerateMergeCommit));
    m_autoCommitBox = addBox("autoCommitBox", text("Commit merged changes immediately"),
                             defaultFor(VLUserDefaultsDialogueOptionMergeAutoCommit));
    m_verifyBox = addBox("verifySignaturesBox", text("Verify GPG signatures of merged commits"),
                         defaultFor(VLUserDefaultsDialogueOptionMergeVerifySignatures));
    // The first run, now that all four boxes exist, matches their enabled states to the stored
    // ticks.
    updateOptionStates();
    return view;
}

// Only enabled states change and ticks are kept, so the earlier choices show again when squash is
// turned off. Auto-commit can be changed only while merge commit is ticked and squash is not.
void VLMergeBranchDialogueViewController::updateOptionStates()
{
    const bool squashes = m_squashBox->isChecked();
    m_mergeCommitBox->setEnabled(!squashes);
    m_verifyBox->setEnabled(!squashes);
    m_autoCommitBox->setEnabled(m_mergeCommitBox->isChecked() && !squashes);
}

bool VLMergeBranchDialogueViewController::submitDialogue(ErrorPtr* error)
{
    // Read once, because the field could change while the lookup waits. The check and the error
    // message then speak of the same revision.
    const QString revision = selectedRevision();
    // Asked on the repository's queue; the dialogue waits with the event loop turning.
    if (!VLGitHistoryManager::managerWithRepository(m_repository)
             ->loadCommitForRevision(revision, false, nullptr)) {
        // Lets the next edit of the field clear this message.
        m_showsUnknownRevision = true;
        if (error)
            *error = VLValidator::makeValidationErrorWithMessage(
                text("“%1” names no commit of this repository.").arg(revision));
        return false;
    }
    // Reached only with a known revision, so a rejected attempt leaves the remembered choices as
    // they were. Squash is not stored and starts unticked each time.
    if (m_kind == Kind::Merge) {
        setDefault(VLUserDefaultsDialogueOptionMergeAlwaysGenerateMergeCommit, m_mergeCommitBox->isChecked());
        setDefault(VLUserDefaultsDialogueOptionMergeAutoCommit, m_autoCommitBox->isChecked());
        setDefault(VLUserDefaultsDialogueOptionMergeVerifySignatures, m_verifyBox->isChecked());
    }
    return true;
}
