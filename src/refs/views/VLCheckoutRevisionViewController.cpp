#include "VLCheckoutRevisionViewController.h"

#include "VLGitCheckoutActionValidator.h"
#include "VLGitHistoryManager.h"
#include "VLGitRef.h"
#include "VLGitRepository.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHash>
#include <QLineEdit>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLCheckoutRevisionViewController", source);
}

} // namespace

VLCheckoutRevisionViewController::VLCheckoutRevisionViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
{
    setMessageTitle(text("Check Out Revision"));
    setMessageText(
        text("Enter or select the revision you want to check out. Your local HEAD pointer will then "
             "be moved to the specified revision."));
    setSubmitButtonTitle(text("Check Out"));
    setCancelButtonTitle(text("Cancel"));
    setShowsContentView(true);
    setHelpPath(QStringLiteral("branches-and-tags/checkout/mac"));
}

QString VLCheckoutRevisionViewController::selectedRevision() const
{
    if (!m_resolvedRevision.isEmpty())
        return m_resolvedRevision;
    if (!m_revisionField)
        return m_selectedRevision;
    const QString shown = m_revisionField->currentText().trimmed();
    // A listed ref shown with its kind stands for the revision that names it alone.
    const int index = m_revisionField->findText(shown, Qt::MatchExactly);
    return index >= 0 ? m_revisionField->itemData(index).toString() : shown;
}

void VLCheckoutRevisionViewController::setSelectedRevision(const QString& revision)
{
    m_selectedRevision = revision;
    if (m_revisionField)
        showRevisionReplaceable(revision);
}

void VLCheckoutRevisionViewController::showRevisionReplaceable(const QString& revision)
{
    const int index = m_revisionField->findData(revision);
    m_revisionField->setCurrentText(index >= 0 ? m_revisionField->itemText(index) : revision);
    // The preset is a suggestion: what the user types replaces it rather than running on from it.
    m_revisionField->lineEdit()->selectAll();
}

bool VLCheckoutRevisionViewController::validatesSubmitButton() const
{
    VLGitCheckoutActionValidator validator(m_repository);
    validator.revision = selectedRevision();
    return validator.validate(nullptr);
}

QWidget* VLCheckoutRevisionViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_revisionField = new QComboBox(view);
    m_revisionField->setObjectName(QStringLiteral("revisionField"));
    m_revisionField->setEditable(true);
    m_revisionField->setInsertPolicy(QComboBox::NoInsert);
    m_revisionField->setMinimumContentsLength(32);
    addRefItems();
    if (m_selectedRevision.isEmpty())
        m_selectedRevision = m_revisionField->itemData(0).toString();
    showRevisionReplaceable(m_selectedRevision);
    connect(m_revisionField, &QComboBox::currentTextChanged, this, [this] { updateValidationMessage(); });
    layout->addRow(text("Revision:"), m_revisionField);
    if (m_revisionField->count() == 0)
        setErrorMessage(text("This repository has no refs yet"));
    else
        updateValidationMessage();
    return view;
}

void VLCheckoutRevisionViewController::addRefItems()
{
    QList<std::shared_ptr<VLGitRef>> refs;
    QHash<QString, int> countOfName;
    for (const auto& ref : m_repository->allRefsSortedByRelevance())
        if (!ref->refName().isEmpty()) {
            refs.append(ref);
            ++countOfName[ref->refName()];
        }
    for (const auto& ref : refs) {
        const QString name = ref->refName();
        // Where a tag, a branch or a remote branch share a name, each says which it is; git's checkout
        // takes the bare name for the local branch, so the others go by their full names. No ref name holds a
        // space, so the label names no other ref.
        if (countOfName.value(name) < 2) {
            m_revisionField->addItem(name, name);
            continue;
        }
        if (ref->type() == VLGitRefType::Tag)
            m_revisionField->addItem(text("%1 (tag)").arg(name), ref->fullRefName());
        else if (ref->type() == VLGitRefType::Branch)
            m_revisionField->addItem(text("%1 (branch)").arg(name), name);
        else if (ref->type() == VLGitRefType::RemoteBranch)
            m_revisionField->addItem(text("%1 (remote branch)").arg(name), ref->fullRefName());
        else
            m_revisionField->addItem(name, ref->fullRefName());
    }
}

void VLCheckoutRevisionViewController::updateValidationMessage()
{
    // Why the button is off, once something is entered: HEAD is there already, or the copy is busy.
    VLGitCheckoutActionValidator validator(m_repository);
    validator.revision = selectedRevision();
    ErrorPtr error;
    setErrorMessage({});
    if (!validator.revision.isEmpty() && !validator.validate(&error))
        handleError(error);
    validatesSubmitButtonDidChange();
}

bool VLCheckoutRevisionViewController::submitDialogue(ErrorPtr* error)
{
    VLGitCheckoutActionValidator validator(m_repository);
    validator.revision = selectedRevision();
    if (!validator.validate(error))
        return false;
    // Asked on the repository's queue; the dialogue waits with the event loop turning.
    const auto history = VLGitHistoryManager::managerWithRepository(m_repository);
    // Typed digits are a commit's hash before they are a ref of that name, which git would read
    // first; a ref is looked up when no commit's hash begins so (or the text is no hash at all,
    // which the hash lookup refuses).
    const QList<VLGitCommit> commits =
        history->loadCommitsWithHashPrefix(validator.revision, nullptr).value_or(QList<VLGitCommit>());
    if (commits.size() > 1) {
        if (error)
            *error = VLGitCheckoutActionValidator::makeValidationErrorWithMessage(
                text("“%1” begins the hashes of %2 commits: type more of the hash.")
                    .arg(validator.revision)
                    .arg(commits.size()));
        return false;
    }
    if (commits.size() == 1) {
        m_resolvedRevision = commits.first().commitHash();
        return true;
    }
    if (!history->loadCommitForRevision(validator.revision, false, nullptr)) {
        if (error)
            *error = VLGitCheckoutActionValidator::makeValidationErrorWithMessage(
                text("“%1” names no commit of this repository.").arg(validator.revision));
        return false;
    }
    return true;
}
