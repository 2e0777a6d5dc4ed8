#pragma once

#include "VLTouchBarController.h"

class KDResponder;

// The reflog view's bar: one button that opens the ref selector. It is sent to the reflog view
// itself, which the window's responder chain reaches only while it holds the focus.
class VLRefLogTouchBarController : public VLTouchBarController {
    Q_OBJECT
public:
    explicit VLRefLogTouchBarController(KDResponder* target)
        : m_target(target)
    {
    }

    QString customizationIdentifier() const override;
    QStringList defaultItemIdentifiers() const override;
    QStringList customizationRequiredItemIdentifiers() const override { return {}; }
    QStringList customizationAllowedItemIdentifiers() const override { return defaultItemIdentifiers(); }

    static QString showRefSelectorItemIdentifier();

protected:
    VLTouchBarItem* makeItemForIdentifier(const QString& identifier) override;

private:
    KDResponder* m_target;
};
