#pragma once

#include "VLAutocompleteItem.h"

#include <QIcon>
#include <Qt>

// How a popup's owner decorates its rows.
class VLAutocompleteViewHelper {
public:
    virtual ~VLAutocompleteViewHelper() = default;
    // None leaves the row without an image.
    virtual QIcon imageForAutocompleteItem(const VLAutocompleteItem& item) const
    {
        Q_UNUSED(item)
        return {};
    }
    // A second line under the title, in the secondary text colour; none by default.
    virtual QString subtitleForAutocompleteItem(const VLAutocompleteItem& item) const
    {
        Q_UNUSED(item)
        return {};
    }
    // A row that stands for work still running ("Searching…") shows a busy indicator at its end.
    virtual bool showsProgressForAutocompleteItem(const VLAutocompleteItem& item) const
    {
        Q_UNUSED(item)
        return false;
    }
    // Where a long title is cut: the left for file paths, the right by default.
    virtual Qt::TextElideMode lineBreakModeForAutocompleteItem(const VLAutocompleteItem& item) const
    {
        Q_UNUSED(item)
        return Qt::ElideRight;
    }
};
