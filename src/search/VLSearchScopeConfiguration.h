#pragma once

#include "VLAutocompleteViewHelper.h"
#include "VLHistorySearchStringToDateTransformer.h"
#include "VLSearchScope.h"
#include "VLSearchToken.h"

#include <functional>
#include <memory>
#include <optional>

class VLAutocompleteItemController;
class VLAutocompleteTableCellViewProvider;
class VLSearchControllerDelegate;

// What a searchable view registers with its window's search controller while it is on screen: its
// own scope (and so its own tokens, which go with the configuration), the filter a search starts
// with, itself as the owner told of changes, and the answers only its kind of view can give. The
// base answers each with a neutral default: no suggestions, images, cells of its own or conversions,
// every filter in scope order, the tail of long rows cut.
class VLSearchScopeConfiguration : public VLAutocompleteViewHelper {
public:
    VLSearchScopeConfiguration(VLSearchScope searchScope, VLSearchScopeFilter defaultFilter,
                               VLSearchControllerDelegate* owner);
    ~VLSearchScopeConfiguration() override;

    const VLSearchScope& searchScope() const { return m_searchScope; }
    const VLSearchScopeFilter& defaultFilter() const { return m_defaultFilter; }
    VLSearchControllerDelegate* scopeOwner() const { return m_owner; }

    // File icons come from the desktop's icon theme, which only the owner view reaches: the owner
    // gives the rows' images of a configuration made below the views; none by default.
    using ImageProvider = std::function<QIcon(const VLAutocompleteItem& item)>;
    void setImageProvider(ImageProvider provider) { m_imageProvider = std::move(provider); }
    QIcon imageForAutocompleteItem(const VLAutocompleteItem& item) const override;

    // The suggestions of the filter, given the configuration's current inputs; the same provider
    // for the filter every time. None by default.
    virtual VLAutocompleteItemController*
    autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter);
    // The cells of its own kinds of rows, asked before the popup's; a new one each time, none by default.
    virtual std::shared_ptr<VLAutocompleteTableCellViewProvider> autocompleteCellProvider() const;
    // How the filter's text turns into a value and back (a date); none by default.
    virtual std::optional<VLHistorySearchStringToDateTransformer>
    searchStringTransformerForFilter(const VLSearchScopeFilter& filter) const;
    // The filters offered for a typed text, in order; every filter of the scope by default.
    virtual QList<VLSearchScopeFilter>
    orderedSearchScopeFiltersForSearchString(const QString& searchString) const;
    // The filters still available given the first stored token and all of them; every filter here.
    virtual QList<VLSearchScopeFilter>
    filtersAvailableForSearchToken(const VLSearchToken* firstToken, const QList<VLSearchToken>& tokens) const;

private:
    VLSearchScope m_searchScope;
    VLSearchScopeFilter m_defaultFilter;
    VLSearchControllerDelegate* m_owner;
    ImageProvider m_imageProvider;
};
