#pragma once

#include "VLRepositoryDraggingAction.h"

#include <QList>
#include <QString>
#include <map>
#include <optional>
#include <tuple>

// The process-wide table of what a drop onto the sidebar does. A query matches only the record of
// exactly its source, destination, number of items and alternate key: an alternate drag never falls
// back to the plain record, a drag of several items never to the single one. Main thread only.
class VLRepositoryDraggingActionManager {
public:
    static VLRepositoryDraggingActionManager& sharedManager();

    // A record of the same four fields replaces the earlier one.
    void addDraggingAction(const VLRepositoryDraggingAction& action);
    void removeAllDraggingActions() { m_draggingActions.clear(); }
    QList<VLRepositoryDraggingAction> allDraggingActions() const;
    std::optional<VLRepositoryDraggingAction>
    draggingActionForQuery(VLRepositoryDraggingSource source, VLRepositoryDraggingDestination destination,
                           bool multipleSourceItems, bool alternateOperation) const;

    // The image of an action's drop hint; none for the actions without one.
    static QString imageNameForDraggingType(VLRepositoryDraggingActionOperation action);
    // The title the hovered row shows ("Merge"); empty for none.
    static QString titleForDraggingType(VLRepositoryDraggingActionOperation action);

private:
    using Key = std::tuple<VLRepositoryDraggingSource, VLRepositoryDraggingDestination, bool, bool>;
    std::map<Key, VLRepositoryDraggingAction> m_draggingActions;
};
