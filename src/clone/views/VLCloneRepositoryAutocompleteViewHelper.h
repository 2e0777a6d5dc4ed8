#pragma once

#include "VLAutocompleteViewHelper.h"

// The clone suggestions' rows: a repository with its clone URL under its name, an information row
// as a line of text, a running search's with a busy indicator.
class VLCloneRepositoryAutocompleteViewHelper : public VLAutocompleteViewHelper {
public:
    QIcon imageForAutocompleteItem(const VLAutocompleteItem& item) const override;
    QString subtitleForAutocompleteItem(const VLAutocompleteItem& item) const override;
    bool showsProgressForAutocompleteItem(const VLAutocompleteItem& item) const override;
};
