#pragma once

#include "VLGitOperation.h"

// One change of the profile records, saved in its own context; a failed edit or save leaves
// nothing behind.
class VLGitUserProfileOperation : public VLGitOperation {
public:
    VLGitUserProfileOperation(QString title, ContextEdit edit, std::shared_ptr<ManagedObjectContext> context);

    QString title() const override { return m_title; }

protected:
    void execute() override;

private:
    const QString m_title;
    const ContextEdit m_edit;
};
