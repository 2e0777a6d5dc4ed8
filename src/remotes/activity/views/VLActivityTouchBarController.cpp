/*
 * Builds the bar's one item, a selector with a segment per activity page, and keeps its selection
 * in step with the page index held here. A pressed segment sends its command to the target, which
 * changes the page and then sets the index and calls update().
 */
#include "VLActivityTouchBarController.h"

#include "VLSegmentedTouchBarItem.h"

VLActivityTouchBarController::VLActivityTouchBarController(KDResponder* target)
    : m_target(target)
{
}

QString VLActivityTouchBarController::identifier(const char* name)
{
    return QStringLiteral("com.kadrano.Velto2.TouchBar.Activity.%1Identifier").arg(QLatin1String(name));
}

QString VLActivityTouchBarController::customizationIdentifier() const
{
    return identifier("Customization");
}

QStringList VLActivityTouchBarController::defaultItemIdentifiers() const
{
    return {identifier("ActivitySelector")};
}

void VLActivityTouchBarController::update()
{
    // The selector is null until makeItemForIdentifier has run, and again once it is destroyed;
    // the index is kept meanwhile and goes to the next selector made.
    if (m_activitySelector)
        m_activitySelector->setSelectedSegment(m_selectedContentViewType);
    validateTouchBarItems();
}

VLTouchBarItem* VLActivityTouchBarController::makeItemForIdentifier(const QString& id)
{
    if (id != identifier("ActivitySelector"))
        return nullptr;
    // The order must follow the page indexes, as the stored index picks the segment: 1 selects
    // Repository.
    const QList<VLTouchBarItem*> pages{
        new VLTouchBarItem(identifier("RemoteActivity"), tr("Remote"), QIcon(),
                           QStringLiteral("showRemoteActivities:"), m_target),
        new VLTouchBarItem(identifier("RepositoryActivity"), tr("Repository"), QIcon(),
                           QStringLiteral("showRepositoryActivities:"), m_target),
        new VLTouchBarItem(identifier("ServiceActivity"), tr("Service"), QIcon(),
                           QStringLiteral("showServiceActivities:"), m_target)};
    auto* item = new VLSegmentedTouchBarItem(id, pages, m_selectedContentViewType,
                                             VLSegmentedTouchBarItem::TrackingMode::SelectOne);
    item->setCustomizationLabel(tr("Activities"));
    m_activitySelector = item;
    return item;
}
