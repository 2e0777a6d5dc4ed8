/*
 * Asks for a revision in a line edit that is typed into or filled from a ref selector. A picked
 * ref is kept in m_selectedRef while its name goes into the field, and selectedRevision() compares
 * the two to decide whether the text still means that ref. Every change of the text has the submit
 * button validated again.
 */
#include "VLResetEntriesToRevisionDialogueViewController.h"

#include "VLGitRef.h"
#include "VLGitRepository.h"
#include "VLRefSelectorViewController.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

VLResetEntriesToRevisionDialogueViewController::VLResetEntriesToRevisionDialogueViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
{
    setMessageTitle(tr("Revert to Revision"));
    setMessageText(tr("Enter or choose the revision you want the chosen files to be reverted to. Any current "
                      "local changes in these files will be discarded."));
    setSubmitButtonTitle(tr("Revert"));
    setCancelButtonTitle(tr("Cancel"));
    setShowsContentView(true);
    setHelpPath(QStringLiteral("working-copy/undo-changes/mac"));
}

// Defined here, where VLRefSelectorViewController is a complete type; the header only declares it,
// which is not enough to destroy the unique_ptr member.
VLResetEntriesToRevisionDialogueViewController::~VLResetEntriesToRevisionDialogueViewController() = default;

QString VLResetEntriesToRevisionDialogueViewController::selectedRevision() const
{
    const QString typed = m_revisionField ? m_revisionField->text().trimmed() : QString();
    // The picked ref counts only while the field still shows its name. With a ref named "main"
    // whose full name is "refs/heads/main", the result is the full name; once the user edits the
    // text to "main~1" the comparison fails and "main~1" is returned as typed.
    if (m_selectedRef && typed == m_selectedRef->refName() && !m_selectedRef->fullRefName().isEmpty())
        return m_selectedRef->fullRefName();
    return typed;
}

bool VLResetEntriesToRevisionDialogueViewController::validatesSubmitButton() const
{
    return !selectedRevision().isEmpty();
}

VLRefSelectorViewController& VLResetEntriesToRevisionDialogueViewController::refSelectorViewController()
{
    if (!m_refSelectorViewController) {
        m_refSelectorViewController = std::make_unique<VLRefSelectorViewController>();
        m_refSelectorViewController->setShowsHEADRevision(true);
        m_refSelectorViewController->setLoadsTags(true);
        m_refSelectorViewController->setDidSelectRefHandler(
            [this](const std::shared_ptr<VLGitRef>& ref) { selectRef(ref); });
        // HEAD comes without a ref object. The null clears an earlier pick, so selectedRevision()
        // returns the text "HEAD" itself.
        m_refSelectorViewController->setDidSelectHEADRevisionHandler([this] { selectRef(nullptr); });
        m_refSelectorViewController->setRepository(m_repository);
    }
    return *m_refSelectorViewController;
}

void VLResetEntriesToRevisionDialogueViewController::selectRef(const std::shared_ptr<VLGitRef>& ref)
{
    // Stored before the text is set, because setText() emits textChanged and the validation it
    // starts reads m_selectedRef through selectedRevision().
    m_selectedRef = ref;
    if (m_revisionField)
        m_revisionField->setText(ref ? ref->refName() : QStringLiteral("HEAD"));
}

QWidget* VLResetEntriesToRevisionDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QHBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_revisionField = new QLineEdit(view);
    m_revisionField->setObjectName(QStringLiteral("revisionField"));
    m_chooseButton = new QPushButton(tr("Choose…"), view);
    m_chooseButton->setObjectName(QStringLiteral("chooseRefButton"));
    // Return in the field reverts; it never opens the chooser.
    m_chooseButton->setAutoDefault(false);
    layout->addWidget(m_revisionField, 1);
    layout->addWidget(m_chooseButton);
    const QList<std::shared_ptr<VLGitRef>> refs = m_repository->allRefsSortedByRelevance();
    if (refs.isEmpty())
        m_revisionField->setPlaceholderText(tr("This repository has no refs yet"));
    else
        selectRef(refs.first());
    // Connected after the preset is written, so filling the field during loading does not report a
    // change.
    connect(m_revisionField, &QLineEdit::textChanged, this, [this] { validatesSubmitButtonDidChange(); });
    connect(m_chooseButton, &QPushButton::clicked, this, [this] {
        VLRefSelectorViewController& selector = refSelectorViewController();
        selector.update();
        selector.showSelectorForView(m_chooseButton);
    });
    return view;
}
