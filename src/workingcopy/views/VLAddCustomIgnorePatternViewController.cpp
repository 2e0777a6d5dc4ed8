/*
 * Edits one pattern that may be set before its text field exists. Until loadContentView() runs,
 * m_pattern holds the value; from then on the field's text does. Setting the pattern and typing
 * both trigger a new check of whether the dialogue can be submitted.
 */
#include "VLAddCustomIgnorePatternViewController.h"

#include <QLineEdit>

VLAddCustomIgnorePatternViewController::VLAddCustomIgnorePatternViewController(QObject* parent)
    : VLDialogueViewController(parent)
{
    setMessageTitle(tr("Create Ignore Pattern"));
    setMessageText(tr("Enter an ignore pattern to be saved in “.gitignore”. You can edit existing ignore "
                      "patterns in the repository's “Settings” view."));
    setSubmitButtonTitle(tr("Save Pattern"));
    setHelpPath(QStringLiteral("working-copy/ignore-files/mac"));
    setShowsContentView(true);
}

QString VLAddCustomIgnorePatternViewController::pattern() const
{
    // Typing does not update m_pattern, so once the field is destroyed and the QPointer is null,
    // the answer is the pattern last set in code.
    return m_patternField ? m_patternField->text() : m_pattern;
}

void VLAddCustomIgnorePatternViewController::setPattern(const QString& pattern)
{
    m_pattern = pattern;
    if (m_patternField)
        m_patternField->setText(pattern);
    // Needed while there is no field, as no textChanged signal can then report the change.
    validatesSubmitButtonDidChange();
}

bool VLAddCustomIgnorePatternViewController::validatesSubmitButton() const
{
    return !pattern().isEmpty();
}

QWidget* VLAddCustomIgnorePatternViewController::loadContentView()
{
    m_patternField = new QLineEdit(m_pattern);
    m_patternField->setObjectName(QStringLiteral("patternField"));
    connect(m_patternField, &QLineEdit::textChanged, this, [this] { validatesSubmitButtonDidChange(); });
    return m_patternField;
}

QLineEdit* VLAddCustomIgnorePatternViewController::patternField() const
{
    return m_patternField;
}
