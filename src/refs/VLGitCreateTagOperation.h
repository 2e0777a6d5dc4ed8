#pragma once

#include "VLGitRepositoryOperation.h"
#include "VLGitTagInfo.h"

#include <optional>

// Creates a tag at a start revision (a full ref name or a commit hash): lightweight without a message,
// annotated with one, signed with the given key when asked; keeps the created tag.
class VLGitCreateTagOperation : public VLGitRepositoryOperation {
public:
    VLGitCreateTagOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                            const std::shared_ptr<VLGitRepository>& repository, QString name, QString startPoint, QString message, bool signs, QString gpgKeyFingerprint);

    // After success.
    const std::optional<VLGitTagInfo>& createdTagInfo() const { return m_createdTagInfo; }

protected:
    void execute() override;

private:
    const QString m_name;
    const QString m_startPoint;
    const QString m_message;
    const bool m_signs;
    const QString m_gpgKeyFingerprint;
    std::optional<VLGitTagInfo> m_createdTagInfo;
};
