/*
 * The subject and body setters rebuild the joined text at once, so message() needs no separate
 * refresh; both factories and setMessage() go through them.
 */
#include "VLCommitMessage.h"

VLCommitMessage VLCommitMessage::commitMessageWithMessage(const QString& message)
{
    VLCommitMessage commitMessage;
    commitMessage.setMessage(message);
    return commitMessage;
}

VLCommitMessage VLCommitMessage::commitMessageWithSubject(const QString& subject, const QString& body)
{
    VLCommitMessage commitMessage;
    commitMessage.setSubject(subject);
    commitMessage.setBody(body);
    return commitMessage;
}

void VLCommitMessage::setSubject(const QString& subject)
{
    m_subject = subject;
    composeMessage();
}

void VLCommitMessage::setBody(const QString& body)
{
    m_body = body;
    composeMessage();
}

void VLCommitMessage::setMessage(const QString& message)
{
    // Only the first blank line splits. At index 0 the subject is empty: "\n\nWhy" gives the body
    // "Why", and the message becomes "Why".
    const qsizetype blankLine = message.indexOf(QLatin1String("\n\n"));
    if (blankLine < 0) {
        setSubject(message.trimmed());
        return;
    }
    // The subject keeps its own line breaks and indentation: it is what the user wrote.
    setSubject(message.left(blankLine));
    setBody(message.mid(blankLine).trimmed());
}

void VLCommitMessage::composeMessage()
{
    // isEmpty() holds for null and "" alike, so an empty part adds no separator: "Fix" with an
    // empty body stays "Fix".
    if (m_subject.isEmpty() && m_body.isEmpty())
        m_message = QString();
    else if (m_subject.isEmpty())
        m_message = m_body;
    else if (m_body.isEmpty())
        m_message = m_subject;
    else
        m_message = m_subject + QLatin1String("\n\n") + m_body;
}
