#pragma once

#include "VLAutocompleteViewHelper.h"

// The clone suggestions' rows: a repository with its clone URL under its name, an information row
// as a line of text.
class VLCloneRepositoryAutocompleteViewHelper : public VLAutocompleteViewHelper {
public:
    QIcon imageForAutocompleteItem(const VLAutocompleteItem& item) const override;
    QString subtitleForAutocompleteItem(const VLAutocompleteItem& item) const override;
};
