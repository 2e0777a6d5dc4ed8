#pragma once

#include "VLTouchBarController.h"

class KDResponder;

// A repository view's bar: quick fetch, the HEAD branch, Finder (and, offered, commit, fetch-pull-
// push and Terminal), then the bars of the repository's current view. Its commands go to the
// repository view controller.
class VLRepositoryTouchBarController : public VLTouchBarController {
    Q_OBJECT
public:
    explicit VLRepositoryTouchBarController(KDResponder* target) : m_target(target) {}

    QString customizationIdentifier() const override;
    QStringList defaultItemIdentifiers() const override;
    QStringList customizationRequiredItemIdentifiers() const override;
    QStringList customizationAllowedItemIdentifiers() const override;

protected:
    VLTouchBarItem* makeItemForIdentifier(const QString& identifier) override;

private:
    KDResponder* m_target;
};
