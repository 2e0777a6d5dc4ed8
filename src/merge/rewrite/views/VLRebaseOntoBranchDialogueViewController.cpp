/*
 * Asks for the base or bases of a rebase onto another branch and holds back the submit button
 * until they make sense. validationMessage() is the single source of that decision: its text is
 * shown as the error, and an empty text enables the button. An edit in either field runs it again
 * through updateValidation(). It compares text alone; whether a typed base names a commit is
 * looked up once, in submitDialogue().
 */
#include "VLRebaseOntoBranchDialogueViewController.h"

#include "VLGitBranch.h"
#include "VLGitHistoryManager.h"
#include "VLGitRef.h"
#include "VLGitRepository.h"
#include "VLValidator.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>

namespace {

// Names the translation context outright, so that the strings are looked up under this class.
QString text(const char* source)
{
    return QApplication::translate("VLRebaseOntoBranchDialogueViewController", source);
}

} // namespace

VLRebaseOntoBranchDialogueViewController::VLRebaseOntoBranchDialogueViewController(
    std::shared_ptr<VLGitRepository> repository, QStringList revisions, bool isPartialRebase, QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_isPartialRebase(isPartialRebase)
    , m_selectedRevisions(std::move(revisions))
{
    // With no revisions given, the HEAD branch's revision is the one that moves. If there is no
    // HEAD branch either, the list stays empty and validationMessage() keeps the button off, so a
    // submitted dialogue has at least one selected revision.
    if (m_selectedRevisions.isEmpty()) {
        if (const auto head = m_repository->headBranch())
            m_selectedRevisions.append(head->revision());
    }
    setMessageTitle(text("Rebase Onto"));
    setMessageText(
        isPartialRebase
            ? text("Takes the selected commits from the HEAD branch, applies them on top of the new "
                   "base branch, and updates the working copy.")
            : text("Takes all commits from the HEAD branch that are not on the current base "
                   "branch, applies them on top of the new base branch, and updates the working "
                   "copy."));
    setSubmitButtonTitle(text("Rebase"));
    setCancelButtonTitle(text("Cancel"));
    setShowsContentView(true);
    setHelpPath(QStringLiteral("branches-and-tags/merge-rebase/mac"));
}

// Empty in the partial form, which never creates this field, and also before the content view is
// loaded or after it is destroyed, when the QPointer is null.
QString VLRebaseOntoBranchDialogueViewController::selectedCurrentBaseRevision() const
{
    return m_baseField ? m_baseField->currentText().trimmed() : QString();
}

QString VLRebaseOntoBranchDialogueViewController::selectedTargetBaseRevision() const
{
    return m_targetBaseField ? m_targetBaseField->currentText().trimmed() : QString();
}

QString VLRebaseOntoBranchDialogueViewController::validationMessage() const
{
    const QString currentBase = selectedCurrentBaseRevision();
    const QString targetBase = selectedTargetBaseRevision();
    // The partial form has no current base, so an empty one counts against the full form alone.
    if (m_selectedRevisions.isEmpty() || targetBase.isEmpty() ||
        (!m_isPartialRebase && currentBase.isEmpty()))
        return text("You must specify both the current and the new base revision.");
    if (!m_isPartialRebase && m_selectedRevisions.contains(currentBase))
        return text("The current base revision must not match the HEAD revision.");
    // With "abc1" among the revisions that move, typing "abc1" as the new base is refused in both
    // forms.
    if (m_selectedRevisions.contains(targetBase))
        return text("The new base revision must not match the HEAD revision.");
    return {};
}

bool VLRebaseOntoBranchDialogueViewController::validatesSubmitButton() const
{
    return validationMessage().isEmpty();
}

void VLRebaseOntoBranchDialogueViewController::updateValidation()
{
    setErrorMessage(validationMessage());
    validatesSubmitButtonDidChange();
}

QComboBox* VLRebaseOntoBranchDialogueViewController::makeBaseField(const char* name, QWidget* parent)
{
    auto* field = new QComboBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setEditable(true);
    // Pressing Return in the field must not add the typed text to the list of refs.
    field->setInsertPolicy(QComboBox::NoInsert);
    field->setMinimumContentsLength(32);
    // The refs at a commit that moves are no base for it.
    for (const auto& ref : m_repository->allRefsSortedByRelevance()) {
        // A ref may be listed in m_selectedRevisions by its revision or by its commit hash, so
        // both are checked.
        if (!ref->refName().isEmpty() && !m_selectedRevisions.contains(ref->revision()) &&
            !m_selectedRevisions.contains(ref->commitHash()))
            field->addItem(ref->refName());
    }
    // The first item added to an empty combo box becomes current, so the field is cleared to make
    // the user choose a base.
    field->setCurrentText(QString());
    // Connected after filling and clearing, so validation does not run while the view is still
    // being built.
    connect(field, &QComboBox::currentTextChanged, this, [this] { updateValidation(); });
    return field;
}

QWidget* VLRebaseOntoBranchDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!m_isPartialRebase) {
        m_baseField = makeBaseField("baseField", view);
        layout->addRow(text("Current base:"), m_baseField);
    }
    m_targetBaseField = makeBaseField("targetBaseField", view);
    layout->addRow(text("New base:"), m_targetBaseField);
    // This text lasts until the first edit, when updateValidation() replaces it.
    if (m_repository->allBranches().isEmpty())
        setErrorMessage(text("This repository has no refs yet"));
    else
        setErrorMessage(validationMessage());
    return view;
}

bool VLRebaseOntoBranchDialogueViewController::submitDialogue(ErrorPtr* error)
{
    // In the full form the current base goes in front, so it is looked up first. With "main" and
    // "v2" both unknown, the error names "main" and the loop ends there.
    QStringList bases{selectedTargetBaseRevision()};
    if (!m_isPartialRebase)
        bases.prepend(selectedCurrentBaseRevision());
    // Asked on the repository's queue; the dialogue waits with the event loop turning.
    for (const QString& base : bases) {
        if (!VLGitHistoryManager::managerWithRepository(m_repository)
                 ->loadCommitForRevision(base, false, nullptr)) {
            // The caller may pass no error pointer; the result is false all the same.
            if (error)
                *error = VLValidator::makeValidationErrorWithMessage(
                    text("“%1” names no commit of this repository.").arg(base));
            return false;
        }
    }
    return true;
}
