#pragma once

#include "VLTouchBarController.h"

class KDResponder;

// The stashes view's bar: apply the selected stash, delete the selected ones (both sent to the
// view, which enables them by its selection) and open the diff tool along the responder chain.
class VLRepositoryStashesTouchBarController : public VLTouchBarController {
    Q_OBJECT
public:
    explicit VLRepositoryStashesTouchBarController(KDResponder* target) : m_target(target) {}

    QString customizationIdentifier() const override;
    QStringList defaultItemIdentifiers() const override;
    QStringList customizationRequiredItemIdentifiers() const override { return {}; }
    QStringList customizationAllowedItemIdentifiers() const override { return defaultItemIdentifiers(); }

    static QString identifier(const char* name);

protected:
    VLTouchBarItem* makeItemForIdentifier(const QString& identifier) override;

private:
    KDResponder* m_target;
};
