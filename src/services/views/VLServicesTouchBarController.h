#pragma once

#include "VLSegmentedTouchBarItem.h"
#include "VLTouchBarController.h"

#include <QList>
#include <QPointer>
#include <memory>

class KDResponder;
class VLServiceAccount;

// The services view's bar: a switch over the account's pages and the commands of the page shown,
// sent to the account's pane; Remove Accounts goes up the window's responder chain. The owner
// hands it the selection and the page shown and asks for a new bar when either changes.
class VLServicesTouchBarController : public VLTouchBarController {
    Q_OBJECT
public:
    // The pane the switch and the page commands are sent to; not owned.
    explicit VLServicesTouchBarController(KDResponder* target);
    ~VLServicesTouchBarController() override;

    static QString identifier(const char* name);

    const QList<std::shared_ptr<VLServiceAccount>>& serviceAccounts() const { return m_serviceAccounts; }
    void setServiceAccounts(QList<std::shared_ptr<VLServiceAccount>> accounts);
    // 0 Repositories, 1 Public Keys, 2 Account.
    qint64 selectedContentViewType() const { return m_selectedContentViewType; }
    void setSelectedContentViewType(qint64 type) { m_selectedContentViewType = type; }
    VLSegmentedTouchBarItem* segmentedTouchBarItem() const { return m_segmentedTouchBarItem; }

    QString customizationIdentifier() const override;
    QStringList defaultItemIdentifiers() const override;
    QStringList customizationRequiredItemIdentifiers() const override { return {}; }
    QStringList customizationAllowedItemIdentifiers() const override { return {}; }
    void update() override;

protected:
    void configureTouchBar(VLTouchBar& touchBar) override;
    VLTouchBarItem* makeItemForIdentifier(const QString& identifier) override;

private:
    VLTouchBarItem* makeSectionItem(const QString& identifier);

    KDResponder* m_target;
    QList<std::shared_ptr<VLServiceAccount>> m_serviceAccounts;
    qint64 m_selectedContentViewType = 0;
    QPointer<VLSegmentedTouchBarItem> m_segmentedTouchBarItem;
};
