#pragma once

#include "VLSegmentedTouchBarItem.h"
#include "VLTouchBarController.h"

#include <QPointer>

class KDResponder;

// The raw file and blame view's bar: Raw or Blame, and another revision. The two modes go to the
// view itself; Select Revision goes up the window's responder chain.
class VLRepositoryBlobTouchBarController : public VLTouchBarController {
    Q_OBJECT
public:
    explicit VLRepositoryBlobTouchBarController(KDResponder* target);

    QString customizationIdentifier() const override;
    QStringList defaultItemIdentifiers() const override;
    QStringList customizationRequiredItemIdentifiers() const override { return {}; }
    QStringList customizationAllowedItemIdentifiers() const override { return {}; }

    static QString identifier(const char* name);
    // The segment shown follows the view's mode.
    void setShowsBlame(bool showsBlame);
    VLSegmentedTouchBarItem* segmentedTouchBarItem() const { return m_segmentedTouchBarItem; }

protected:
    VLTouchBarItem* makeItemForIdentifier(const QString& identifier) override;

private:
    KDResponder* m_target;
    bool m_showsBlame = false;
    QPointer<VLSegmentedTouchBarItem> m_segmentedTouchBarItem;
};
