/*
 * Builds the sheet that asks which revision to reset to and whether uncommitted changes stay. The
 * field and the check box copy their state into members, which the getters read once the sheet is
 * submitted. Toggling the check box also rewrites the message, so the text matches what the reset
 * is asked to do.
 */
#include "VLResetToRevisionDialogueViewController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

VLResetToRevisionDialogueViewController::VLResetToRevisionDialogueViewController(const QString& revision,
                                                                                 const QStringList& refNames,
                                                                                 QObject* parent)
    : VLDialogueViewController(parent)
    , m_revision(revision)
    , m_refNames(refNames)
{
    setMessageTitle(tr("Reset Working Copy to Revision"));
    setSubmitButtonTitle(tr("Reset"));
    setShowsContentView(true);
    setHelpPath(QStringLiteral("commit-history/undo-commits/mac"));
    // m_keepsChanges starts out true, so the sheet opens with the text that says changes will be
    // preserved.
    updateMessageText();
}

bool VLResetToRevisionDialogueViewController::validatesSubmitButton() const
{
    // Called with no revision, the sheet opens with the button off; typing " main " turns it on
    // and yields "main", while spaces alone leave it off.
    return !revision().isEmpty();
}

void VLResetToRevisionDialogueViewController::updateMessageText()
{
    setMessageText(m_keepsChanges
                       ? tr("Resets your working copy to the selected revision. Currently uncommitted "
                            "changes in your working copy will be preserved.")
                       : tr("Resets your working copy to the selected revision. Currently uncommitted "
                            "changes in your working copy will be discarded."));
}

QWidget* VLResetToRevisionDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_revisionField = new QComboBox(view);
    m_revisionField->setObjectName(QStringLiteral("revisionField"));
    m_revisionField->setEditable(true);
    m_revisionField->addItems(m_refNames);
    // Comes after addItems(), which would otherwise leave the first ref in the field even when no
    // revision was preset.
    m_revisionField->setEditText(m_revision);
    // The preset is a suggestion: what the user types replaces it rather than running on from it.
    m_revisionField->lineEdit()->selectAll();
    m_keepsChangesCheckBox = new QCheckBox(tr("Keep local changes"), view);
    m_keepsChangesCheckBox->setObjectName(QStringLiteral("keepsChangesCheckBox"));
    // Set before toggled is connected, so the initial state does not rebuild the message.
    m_keepsChangesCheckBox->setChecked(m_keepsChanges);
    layout->addWidget(m_revisionField);
    layout->addWidget(m_keepsChangesCheckBox);
    connect(m_revisionField, &QComboBox::editTextChanged, this, [this](const QString& text) {
        m_revision = text;
        validatesSubmitButtonDidChange();
    });
    connect(m_keepsChangesCheckBox, &QCheckBox::toggled, this, [this](bool checked) {
        m_keepsChanges = checked;
        updateMessageText();
    });
    return view;
}
