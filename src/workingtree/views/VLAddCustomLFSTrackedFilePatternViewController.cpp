/*
 * Builds a dialogue around one line edit for a Git LFS file pattern. The pattern lives in a plain
 * string until the content view is loaded; from then on the line edit holds the value that counts.
 * Typing and setPattern both ask for the submit button to be validated again, and that test reads
 * the current text.
 */
#include "VLAddCustomLFSTrackedFilePatternViewController.h"

#include <QApplication>
#include <QLineEdit>

namespace {

QString translated(const char* text)
{
    // When no translation is found for this context, the English source text comes back.
    return QApplication::translate("VLAddCustomLFSTrackedFilePatternViewController", text);
}

} // namespace

VLAddCustomLFSTrackedFilePatternViewController::VLAddCustomLFSTrackedFilePatternViewController(
    QObject* parent)
    : VLDialogueViewController(parent)
{
    setMessageTitle(translated("Create Tracked File Pattern"));
    setMessageText(
        translated("Enter a file pattern to be tracked by Git LFS. You can edit existing patterns in the "
                   "repository’s “Settings” view."));
    setSubmitButtonTitle(translated("Save Pattern"));
    setShowsContentView(true);
}

QString VLAddCustomLFSTrackedFilePatternViewController::pattern() const
{
    // Typing is not written back to m_pattern, so the field has to win while it exists.
    return m_patternField ? m_patternField->text() : m_pattern;
}

void VLAddCustomLFSTrackedFilePatternViewController::setPattern(const QString& pattern)
{
    m_pattern = pattern;
    if (m_patternField)
        m_patternField->setText(pattern);
    // Needed besides the textChanged connection, which is silent before the field exists and when
    // the new text equals the old.
    validatesSubmitButtonDidChange();
}

bool VLAddCustomLFSTrackedFilePatternViewController::validatesSubmitButton() const
{
    return !pattern().isEmpty();
}

QWidget* VLAddCustomLFSTrackedFilePatternViewController::loadContentView()
{
    m_patternField = new QLineEdit(m_pattern);
    m_patternField->setObjectName(QStringLiteral("patternField"));
    m_patternField->setPlaceholderText(QStringLiteral("*.psd"));
    connect(m_patternField, &QLineEdit::textChanged, this, [this] { validatesSubmitButtonDidChange(); });
    return m_patternField;
}
