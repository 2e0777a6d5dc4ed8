/*
 * Tells the suggestion list how to draw a row by looking at the item's concrete type. Icon and
 * subtitle depend on the item standing for a repository, the busy indicator on its progress flag.
 */
#include "VLCloneRepositoryAutocompleteViewHelper.h"

#include "VLCloneRepositoryAutocompleteItem.h"
#include "VLImages.h"

namespace {

// Gives null both for an item of another class and for a clone item whose type is None, so callers
// need a single test before they show repository details.
const VLCloneRepositoryAutocompleteItem* repositoryItem(const VLAutocompleteItem& item)
{
    const auto* row = dynamic_cast<const VLCloneRepositoryAutocompleteItem*>(&item);
    return row && row->repositoryType() != VLCloneRepositoryAutocompleteItem::RepositoryType::None ? row
                                                                                                   : nullptr;
}

} // namespace

QIcon VLCloneRepositoryAutocompleteViewHelper::imageForAutocompleteItem(const VLAutocompleteItem& item) const
{
    return repositoryItem(item)
               ? VLImages::themeIcon(QStringLiteral("folder-remote"), QStringLiteral("sidebar_remote"))
               : QIcon();
}

QString
VLCloneRepositoryAutocompleteViewHelper::subtitleForAutocompleteItem(const VLAutocompleteItem& item) const
{
    const auto* row = repositoryItem(item);
    return row ? row->repositoryURL().toString() : QString();
}

bool VLCloneRepositoryAutocompleteViewHelper::showsProgressForAutocompleteItem(
    const VLAutocompleteItem& item) const
{
    // The cast is repeated here instead of using repositoryItem, which would drop a progress row
    // whose type is None.
    const auto* row = dynamic_cast<const VLCloneRepositoryAutocompleteItem*>(&item);
    return row && row->isProgressInfo();
}
