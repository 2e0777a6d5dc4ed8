#pragma once

#include "VLAutocompleteTableCellViewProvider.h"

inline constexpr char VLFileHistoryContributorAutocompleteCellViewIdentifier[] =
    "VLFileHistoryContributorAutocompleteCellView";

// The file history's rows: a contributor suggestion is drawn by the file history's contributor cell.
class VLFileHistoryAutocompleteCellProvider : public VLAutocompleteTableCellViewProvider {
public:
    QString tableCellIdentifierForAutocompleteItem(const VLAutocompleteItem& item) const override;
    QStringList tableCellIdentifiers() const override;
};
