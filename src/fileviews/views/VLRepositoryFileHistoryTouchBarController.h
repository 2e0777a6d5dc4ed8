#pragma once

#include "VLTouchBarController.h"

// The file history's bar: another file, the selected commit, and the file's blame at that commit.
// The buttons go up the window's responder chain, where the file history enables the last two only
// while a commit is selected.
class VLRepositoryFileHistoryTouchBarController : public VLTouchBarController {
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
