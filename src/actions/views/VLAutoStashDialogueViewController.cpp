#include "VLAutoStashDialogueViewController.h"

#include "UserDefaults.h"

#include <QLineEdit>
#include <QVBoxLayout>

VLAutoStashDialogueViewController::VLAutoStashDialogueViewController(QObject* parent)
    : VLDialogueViewController(parent)
{
    setMessageTitle(tr("Stash Current Local Changes"));
    setMessageText(tr("The local changes are saved in a stash before the operation."));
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

bool VLAutoStashDialogueViewController::reappliesChanges() const
{
    return m_canReapplyChanges && UserDefaults::standardUserDefaults().boolForKey(
                                      QString::fromLatin1(VLUserDefaultsAutoStashAlwaysReapplyChanges));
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
    return content;
}
