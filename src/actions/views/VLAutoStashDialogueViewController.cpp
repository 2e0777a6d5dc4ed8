/*
 * Builds the stash question and collects its two inputs, the message and the reapply choice. The
 * message rests in m_stashMessage until loadContentView creates the text field, and from then on
 * the field's text is the answer. The reapply choice rests in the user defaults, which the check
 * box writes and reappliesChanges reads back. setCanReapplyChanges has to come before the content
 * view loads, because the box's visibility is set just there.
 */
#include "VLAutoStashDialogueViewController.h"

#include "UserDefaults.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>

VLAutoStashDialogueViewController::VLAutoStashDialogueViewController(QObject* parent)
    : VLDialogueViewController(parent)
{
    setMessageTitle(tr("Stash Current Local Changes"));
    setMessageText(
        tr("Your working copy contains uncommitted changes at the moment. Do you want Velto to save "
           "them on the Stash for you?"));
    setSubmitButtonTitle(tr("Stash Changes"));
    setCancelButtonTitle(tr("Abort"));
    setAlternateButtonTitle(tr("Do Not Stash"));
    setShowsAlternateButton(true);
    setShowsContentView(true);
}

QString VLAutoStashDialogueViewController::stashMessage() const
{
    return m_messageField ? m_messageField->text() : m_stashMessage;
}

void VLAutoStashDialogueViewController::setStashMessage(const QString& message)
{
    m_stashMessage = message;
    if (m_messageField)
        m_messageField->setText(message);
}

namespace {

// Ticked until the user unticks it once: changes left behind in a stash look lost to whoever
// did not ask for that.
bool alwaysReappliesChanges()
{
    // A key that was never written gives an invalid QVariant, whose toBool() would be false.
    // Testing validity first makes the missing value count as true, so only a stored false leaves
    // the box unticked.
    const QVariant stored = UserDefaults::standardUserDefaults().value(
        QString::fromLatin1(VLUserDefaultsAutoStashAlwaysReapplyChanges));
    return !stored.isValid() || stored.toBool();
}

} // namespace

bool VLAutoStashDialogueViewController::reappliesChanges() const
{
    return m_canReapplyChanges && alwaysReappliesChanges();
}

QWidget* VLAutoStashDialogueViewController::loadContentView()
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_messageField = new QLineEdit(content);
    m_messageField->setObjectName(QStringLiteral("stashMessageField"));
    m_messageField->setPlaceholderText(tr("Stash message (optional)"));
    m_messageField->setText(m_stashMessage);
    layout->addWidget(m_messageField);
    auto* reapply = new QCheckBox(tr("Reapply the changes afterwards"), content);
    reapply->setObjectName(QStringLiteral("reapplyChangesCheckBox"));
    reapply->setChecked(alwaysReappliesChanges());
    reapply->setVisible(m_canReapplyChanges);
    // Connected after setChecked, so filling in the box writes nothing to the defaults. A toggle
    // is stored at once, whichever button then ends the dialogue.
    connect(reapply, &QCheckBox::toggled, this, [](bool checked) {
        UserDefaults::standardUserDefaults().setValue(
            QString::fromLatin1(VLUserDefaultsAutoStashAlwaysReapplyChanges), checked);
    });
    layout->addWidget(reapply);
    return content;
}
