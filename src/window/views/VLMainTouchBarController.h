#pragma once

#include "VLTouchBarController.h"

// A main window's bar: only the place for the bars of the views it shows.
class VLMainTouchBarController : public VLTouchBarController {
    Q_OBJECT
public:
    QString customizationIdentifier() const override;
    QStringList defaultItemIdentifiers() const override;
    QStringList customizationRequiredItemIdentifiers() const override;
    QStringList customizationAllowedItemIdentifiers() const override { return {}; }

protected:
    VLTouchBarItem* makeItemForIdentifier(const QString&) override { return nullptr; }
};
