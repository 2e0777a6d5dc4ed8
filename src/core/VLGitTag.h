#pragma once

#include "VLGitRef.h"

class ManagedObjectContext;
class VLGitRepository;

class VLGitTag : public VLGitRef {
public:
    static QString entityName() { return QStringLiteral("VLGitTag"); }
    // A new record, inserted without saving.
    static std::shared_ptr<VLGitTag> tagWithFullRefName(const QString& fullRefName,
                                                        ManagedObjectContext& context);

    std::shared_ptr<VLGitRepository> repository() const;

protected:
    void awakeFromInsert() override;
};
