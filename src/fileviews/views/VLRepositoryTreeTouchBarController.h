#pragma once

#include "VLTouchBarController.h"

// The tree browser's bar: another revision's tree. The button goes up the window's responder
// chain to the tree browser.
class VLRepositoryTreeTouchBarController : public VLTouchBarController {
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
