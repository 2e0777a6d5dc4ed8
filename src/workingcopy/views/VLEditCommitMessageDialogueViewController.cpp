/*
 * Edits a commit message as a separate subject and body and joins them again on request. The two
 * strings hold the edited state and the field signals keep them current, so commitMessage() and
 * the validation also work before the content view is loaded.
 */
#include "VLEditCommitMessageDialogueViewController.h"

#include "VLCommitMessage.h"
#include "ZODivHash.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

VLEditCommitMessageDialogueViewController::VLEditCommitMessageDialogueViewController(
    const QString& commitHash, const QString& message, QObject* parent)
    : VLDialogueViewController(parent)
{
    const VLCommitMessage split = VLCommitMessage::commitMessageWithMessage(message);
    m_subject = split.subject();
    m_body = split.body();
    setMessageTitle(tr("Edit Commit Message of Revision “%1”").arg(ZODivShortenHash(commitHash)));
    setMessageText(tr("Updates the commit message of the selected revision."));
    setSubmitButtonTitle(tr("Save"));
    setShowsContentView(true);
}

QString VLEditCommitMessageDialogueViewController::commitMessage() const
{
    return VLCommitMessage::commitMessageWithSubject(m_subject, m_body).message();
}

bool VLEditCommitMessageDialogueViewController::validatesSubmitButton() const
{
    // A subject of blanks counts as empty here, though the stored text keeps its blanks. The body
    // has no say.
    return !m_subject.trimmed().isEmpty();
}

QWidget* VLEditCommitMessageDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_subjectField = new QLineEdit(m_subject, view);
    m_subjectField->setObjectName(QStringLiteral("commitSubjectTextField"));
    // A subject wider than the field reads from its start, not from where the cursor went.
    m_subjectField->setCursorPosition(0);
    // Return in the body is a line break, never the Save button.
    m_bodyField = new QPlainTextEdit(m_body, view);
    m_bodyField->setObjectName(QStringLiteral("commitBodyTextField"));
    // Tab moves on to the next control instead of entering a tab character.
    m_bodyField->setTabChangesFocus(true);
    layout->addWidget(m_subjectField);
    layout->addWidget(m_bodyField);
    // textEdited reports the user's typing but not setText(). The subject is stored before the
    // button is validated, because the validation reads m_subject.
    connect(m_subjectField, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_subject = text;
        validatesSubmitButtonDidChange();
    });
    // textChanged carries no text, so the body is read from the field.
    connect(m_bodyField, &QPlainTextEdit::textChanged, this, [this] { m_body = m_bodyField->toPlainText(); });
    return view;
}
