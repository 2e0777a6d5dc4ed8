#pragma once

#include "VLGitAction.h"
#include "VLGitTagInfo.h"

#include <optional>

// Creates a tag at a start revision (a branch, remote-branch or tag name, or a commit): lightweight
// without a message, annotated with one, signed with the chosen key when asked. The tags are
// reloaded afterwards.
class VLGitCreateTagAction : public VLGitAction {
public:
    VLGitCreateTagAction(const std::shared_ptr<VLGitRepository>& repository, QString refName,
                         QString startingRevision, QString message, bool signsTag, QString gpgKeyFingerprint);

    // After success: the tag as made, its tag object included.
    const std::optional<VLGitTagInfo>& createdTagInfo() const { return m_createdTagInfo; }

    // The name (a valid ref name no tag has), a start, and for signing a message and a key.
    bool validate(ErrorPtr* error) override;

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    // The full name of a branch, remote branch or tag of that name, so that a branch and a tag of
    // one name or a name that looks like a hash prefix are never confused; else the revision.
    QString startPoint() const;

    const QString m_refName;
    const QString m_startingRevision;
    const QString m_message;
    const bool m_signsTag;
    const QString m_gpgKeyFingerprint;
    std::optional<VLGitTagInfo> m_createdTagInfo;
};
