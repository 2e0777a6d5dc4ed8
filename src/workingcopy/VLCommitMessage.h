#pragma once

#include <QString>

// A commit message as subject and body. Setting the message splits it at the first blank line
// ("\n\n"): the subject is what comes before, the body what follows, trimmed; a message without a
// blank line is all subject, trimmed. The message is always the two joined again: subject, blank
// line, body, or the one that is not empty.
class VLCommitMessage {
public:
    static VLCommitMessage commitMessageWithMessage(const QString& message);
    static VLCommitMessage commitMessageWithSubject(const QString& subject, const QString& body);

    const QString& subject() const { return m_subject; }
    void setSubject(const QString& subject);
    const QString& body() const { return m_body; }
    void setBody(const QString& body);
    // Null when subject and body are both empty.
    const QString& message() const { return m_message; }
    void setMessage(const QString& message);

private:
    void composeMessage();

    QString m_subject;
    QString m_body;
    QString m_message;
};
