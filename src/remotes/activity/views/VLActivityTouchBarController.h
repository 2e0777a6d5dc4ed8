#pragma once

#include "VLSegmentedTouchBarItem.h"
#include "VLTouchBarController.h"

#include <QPointer>

class KDResponder;

// The activity window's bar: one segment per page (Remote, Repository, Service), the shown page's
// selected; a segment sends its page's show command to the window.
class VLActivityTouchBarController : public VLTouchBarController {
    Q_OBJECT
public:
    explicit VLActivityTouchBarController(KDResponder* target);

    QString customizationIdentifier() const override;
    QStringList defaultItemIdentifiers() const override;
    QStringList customizationRequiredItemIdentifiers() const override { return {}; }
    QStringList customizationAllowedItemIdentifiers() const override { return {}; }

    static QString identifier(const char* name);
    // 0 remote, 1 repository, 2 service.
    int selectedContentViewType() const { return m_selectedContentViewType; }
    void setSelectedContentViewType(int type) { m_selectedContentViewType = type; }
    // The selected segment follows the page shown.
    void update() override;
    VLSegmentedTouchBarItem* activitySelector() const { return m_activitySelector; }

protected:
    VLTouchBarItem* makeItemForIdentifier(const QString& identifier) override;

private:
    KDResponder* m_target;
    int m_selectedContentViewType = 0;
    QPointer<VLSegmentedTouchBarItem> m_activitySelector;
};
