#pragma once

#include "VLTouchBarController.h"

class KDResponder;

// The repositories manager's bar: Open, Delete, Add, Open in Finder and Open in Terminal, each
// sent to the bookmark outline and enabled as it allows for its selection.
class VLBookmarksTouchBarController : public VLTouchBarController {
    Q_OBJECT
public:
    // The outline the buttons are sent to; not owned.
    explicit VLBookmarksTouchBarController(KDResponder* target)
        : m_target(target)
    {
    }

    static QString identifier(const char* name);

    QString customizationIdentifier() const override;
    QStringList defaultItemIdentifiers() const override;
    QStringList customizationRequiredItemIdentifiers() const override { return {}; }
    QStringList customizationAllowedItemIdentifiers() const override;

protected:
    VLTouchBarItem* makeItemForIdentifier(const QString& identifier) override;

private:
    KDResponder* m_target;
};
