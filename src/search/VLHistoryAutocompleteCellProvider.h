#pragma once

#include "VLAutocompleteTableCellViewProvider.h"

inline constexpr char VLHistoryContributorAutocompleteCellViewIdentifier[] =
    "VLHistoryContributorAutocompleteCellView";

// The History's rows: a contributor suggestion is drawn by the contributor cell, with its address
// fainter than its name.
class VLHistoryAutocompleteCellProvider : public VLAutocompleteTableCellViewProvider {
public:
    QString tableCellIdentifierForAutocompleteItem(const VLAutocompleteItem& item) const override;
    QStringList tableCellIdentifiers() const override;

    // A suggestion standing for a contributor record (its object URI).
    static bool isContributorSuggestion(const VLAutocompleteItem& item);
};
