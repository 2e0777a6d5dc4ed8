#pragma once

#include "VLTouchBarController.h"

class KDResponder;
class VLSegmentedTouchBarItem;

// The Pull Requests section's bar: the switch between the shown pull request's tabs, Create Pull
// Request and the remote selector, each enabled by the section (a selected pull request, a remote
// that takes pull requests, a repository with remotes).
class VLRepositoryPullRequestsTouchBarController : public VLTouchBarController {
    Q_OBJECT
public:
    explicit VLRepositoryPullRequestsTouchBarController(KDResponder* target)
        : m_target(target)
    {
    }

    static QString identifier(const char* name);

    QString customizationIdentifier() const override;
    QStringList defaultItemIdentifiers() const override;
    QStringList customizationRequiredItemIdentifiers() const override { return {}; }
    QStringList customizationAllowedItemIdentifiers() const override { return {}; }

    int selectedContentViewType() const { return m_selectedContentViewType; }
    void setSelectedContentViewType(int type) { m_selectedContentViewType = type; }
    VLSegmentedTouchBarItem* segmentedTouchBarItem() const { return m_segmentedTouchBarItem; }
    // Validates the items and selects the tab's segment.
    void update() override;

protected:
    VLTouchBarItem* makeItemForIdentifier(const QString& identifier) override;

private:
    KDResponder* m_target;
    int m_selectedContentViewType = 0;
    VLSegmentedTouchBarItem* m_segmentedTouchBarItem = nullptr;
};
