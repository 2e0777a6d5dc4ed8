#pragma once

#include "VLTouchBarController.h"

// The commit view's bar: select another revision, and the selected file's history and blame. The
// buttons go up the window's responder chain, where the commit view enables the file commands
// only while a file is selected.
class VLRepositoryCommitTouchBarController : public VLTouchBarController {
    Q_OBJECT
public:
    QString customizationIdentifier() const override;
    QStringList defaultItemIdentifiers() const override;
    QStringList customizationRequiredItemIdentifiers() const override { return {}; }
    QStringList customizationAllowedItemIdentifiers() const override { return {}; }

    static QString identifier(const char* name);

protected:
    VLTouchBarItem* makeItemForIdentifier(const QString& identifier) override;
};
