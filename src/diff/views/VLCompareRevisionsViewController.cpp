/*
 * Runs a dialogue that takes two revisions and enables its submit button only after git has
 * confirmed that both name commits. Typed and preset texts pass through the same setters, which
 * trim and store the text, bring the combo box in line and start an asynchronous check. Answers
 * return on the main queue, where they are recorded and the button is evaluated again. The fields
 * exist only once the view is loaded, so the texts are kept in members and copied into the fields
 * when those are built.
 */
#include "VLCompareRevisionsViewController.h"

#include "MainQueue.h"
#include "VLGitCommit.h"
#include "VLGitHistoryManager.h"
#include "VLGitRef.h"
#include "VLGitRepository.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>

VLCompareRevisionsViewController::VLCompareRevisionsViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
{
    setMessageTitle(tr("Compare Revisions"));
    setMessageText(
        tr("Opens the diff between two revisions in your diff tool. The first revision will be the "
           "left side diff."));
    setSubmitButtonTitle(tr("Compare"));
    setCancelButtonTitle(tr("Cancel"));
    setShowsContentView(true);
    setHelpPath(QStringLiteral("commit-history/compare-branches-revisions/mac"));
}

VLCompareRevisionsViewController::~VLCompareRevisionsViewController() = default;

QComboBox* VLCompareRevisionsViewController::startingRevisionField()
{
    // The field is created with the content view, so the view has to be loaded before the pointer
    // is of use.
    loadViewIfNeeded();
    return m_startingRevisionField;
}

QComboBox* VLCompareRevisionsViewController::endingRevisionField()
{
    loadViewIfNeeded();
    return m_endingRevisionField;
}

void VLCompareRevisionsViewController::viewDidLoad()
{
    VLDialogueViewController::viewDidLoad();
    loadRevisions();
}

void VLCompareRevisionsViewController::loadRevisions()
{
    // Can be run again to refresh the suggestions. Without a repository the lists are simply
    // empty, and text can still be typed.
    m_revisions.clear();
    if (m_repository)
        for (const std::shared_ptr<VLGitRef>& ref : m_repository->allRefsSortedByRelevance())
            if (ref)
                m_revisions.append(VLGitRef::refNameFromFullRefName(ref->fullRefName(), ref->type()));
    for (QComboBox* field : {m_startingRevisionField, m_endingRevisionField}) {
        // Clearing the box also clears its text, and adding items to an empty box selects the
        // first one. The text is therefore saved and put back, with signals blocked so that
        // neither step reaches the setters and overwrites the stored revision.
        const QString text = field->currentText();
        field->blockSignals(true);
        field->clear();
        field->addItems(m_revisions);
        field->setCurrentText(text);
        field->blockSignals(false);
    }
}

QWidget* VLCompareRevisionsViewController::loadContentView()
{
    // Has no parent yet and is handed to the caller; the layout and the fields belong to it and go
    // with it.
    auto* content = new QWidget;
    auto* layout = new QFormLayout(content);
    const auto makeField = [&](const QString& name, const QString& label) {
        auto* field = new QComboBox(content);
        field->setObjectName(name);
        // Any text may be typed, not just a listed ref. NoInsert keeps Return from adding that
        // text to the suggestions.
        field->setEditable(true);
        field->setInsertPolicy(QComboBox::NoInsert);
        // Wide enough for a remote branch's name or a full hash.
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 32);
        layout->addRow(label, field);
        return field;
    };
    m_startingRevisionField = makeField(QStringLiteral("startingRevisionField"), tr("Starting Revision:"));
    m_endingRevisionField = makeField(QStringLiteral("endingRevisionField"), tr("Ending Revision:"));
    // Values set before the view existed are filled in before the signals are connected, so this
    // does not run the setters a second time.
    m_startingRevisionField->setCurrentText(m_startingRevision);
    m_endingRevisionField->setCurrentText(m_endingRevision);
    connect(m_startingRevisionField, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { setStartingRevision(text); });
    connect(m_endingRevisionField, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { setEndingRevision(text); });
    return content;
}

void VLCompareRevisionsViewController::setStartingRevision(const QString& revision)
{
    m_startingRevision = revision.trimmed();
    // Writing to the box emits its signal and re-enters this setter, which then finds both texts
    // equal and goes no further. Comparing trimmed text also leaves a space just typed at the end
    // in place instead of rewriting the box under the cursor.
    if (m_startingRevisionField && m_startingRevisionField->currentText().trimmed() != m_startingRevision)
        m_startingRevisionField->setCurrentText(m_startingRevision);
    verifyRevision(m_startingRevision);
    // Announced at once, not just when the check ends, so the button goes off while a new text is
    // still unconfirmed.
    validatesSubmitButtonDidChange();
}

void VLCompareRevisionsViewController::setEndingRevision(const QString& revision)
{
    m_endingRevision = revision.trimmed();
    if (m_endingRevisionField && m_endingRevisionField->currentText().trimmed() != m_endingRevision)
        m_endingRevisionField->setCurrentText(m_endingRevision);
    verifyRevision(m_endingRevision);
    validatesSubmitButtonDidChange();
}

bool VLCompareRevisionsViewController::validatesSubmitButton() const
{
    // A text whose check is running or has failed is not in the verified list and keeps the button
    // off. The same revision on both sides is accepted.
    return !m_startingRevision.isEmpty() && !m_endingRevision.isEmpty() &&
           m_verifiedRevisions.contains(m_startingRevision) && m_verifiedRevisions.contains(m_endingRevision);
}

void VLCompareRevisionsViewController::verifyRevision(const QString& revision)
{
    // A range or an option is no revision to compare; git would take either as something else.
    if (revision.isEmpty() || m_checkedRevisions.contains(revision) || !m_repository ||
        revision.startsWith(QLatin1Char('-')) || revision.contains(QLatin1String("..")))
        return;
    // Noted before the answer is known, so typing the same text again starts no second check,
    // whether the first is pending, passed or failed.
    m_checkedRevisions.append(revision);
    if (!m_historyManager)
        m_historyManager = VLGitHistoryManager::managerWithRepository(m_repository);
    ++m_pendingChecks;
    // The dialogue may be gone when git answers. The guard is tested only inside the main queue
    // block, so the members are touched on that thread alone and need no lock.
    const QPointer<VLCompareRevisionsViewController> guard(this);
    // git itself says whether the text names a commit: "rev-parse --verify --end-of-options <text>^{commit}".
    m_historyManager->resolveCommitHashForRevision(
        revision, [guard, revision](const QString& commitHash, const ErrorPtr& error) {
            const bool namesCommit = !error && !commitHash.isEmpty();
            MainQueue::async([guard, revision, namesCommit] {
                if (!guard)
                    return;
                --guard->m_pendingChecks;
                if (namesCommit)
                    guard->m_verifiedRevisions.append(revision);
                // The answer may concern a text that has since been replaced. That does no more
                // than extend the list, because the button is judged by the current texts.
                guard->validatesSubmitButtonDidChange();
            });
        });
}
