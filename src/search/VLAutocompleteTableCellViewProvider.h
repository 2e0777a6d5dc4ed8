#pragma once

#include "VLAutocompleteItem.h"

#include <QStringList>

// Chooses the cell a popup draws a row with, by the cell's identifier (its class name). An owner's
// provider is asked before the popup's own. Main thread.
class VLAutocompleteTableCellViewProvider {
public:
    virtual ~VLAutocompleteTableCellViewProvider() = default;
    // Empty: the next provider decides.
    virtual QString tableCellIdentifierForAutocompleteItem(const VLAutocompleteItem& item) const = 0;
    virtual QStringList tableCellIdentifiers() const = 0;
};
