#pragma once

#include "VLAutocompleteTableCellViewProvider.h"

#include <memory>

inline constexpr char VLAutocompleteGroupCellViewIdentifier[] = "VLAutocompleteGroupCellView";
inline constexpr char VLAutocompleteSuggestionCellViewIdentifier[] = "VLAutocompleteSuggestionCellView";
inline constexpr char VLAutocompleteInfoCellViewIdentifier[] = "VLAutocompleteInfoCellView";
inline constexpr char VLAutocompleteSeparatorCellViewIdentifier[] = "VLAutocompleteSeparatorCellView";
inline constexpr char VLAutocompleteLoadingCellViewIdentifier[] = "VLAutocompleteLoadingCellView";

// The popup's own choice of cell: the owner's provider first, then the standard cell of the row's
// kind (none for a row of no kind).
class VLDefaultAutocompleteTableCellViewProvider : public VLAutocompleteTableCellViewProvider {
public:
    const std::shared_ptr<VLAutocompleteTableCellViewProvider>& customCellProvider() const
    {
        return m_customCellProvider;
    }
    void setCustomCellProvider(std::shared_ptr<VLAutocompleteTableCellViewProvider> provider)
    {
        m_customCellProvider = std::move(provider);
    }

    QString tableCellIdentifierForAutocompleteItem(const VLAutocompleteItem& item) const override;
    // The standard cells' and the owner's, each once.
    QStringList tableCellIdentifiers() const override;

private:
    std::shared_ptr<VLAutocompleteTableCellViewProvider> m_customCellProvider;
};
