#pragma once

#include "Error.h"

#include <QString>
#include <memory>

class VLGitRepository;

// The unfinished commit message of one repository, kept in its settings record so that it
// survives a restart. A null subject or body is none; an empty one counts as present.
class VLCommitMessageDraft {
public:
    // Reads the stored draft of the repository's (main-context) record.
    explicit VLCommitMessageDraft(std::shared_ptr<VLGitRepository> repository);

    const QString& subject() const { return m_subject; }
    void setSubject(const QString& subject) { m_subject = subject; }
    const QString& body() const { return m_body; }
    void setBody(const QString& body) { m_body = body; }
    bool hasDraft() const { return !m_subject.isNull() || !m_body.isNull(); }
    // Both none, without saving.
    void clear();
    // Stores subject and body in a context of the draft's own, making the settings record when
    // there is none: a failed save rolls back nothing but the draft.
    bool save(ErrorPtr* error);

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    QString m_subject;
    QString m_body;
};
