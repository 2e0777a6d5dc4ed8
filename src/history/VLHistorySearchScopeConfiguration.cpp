/*
 * Defines the search filters of the history list and answers what the search field asks about
 * them: which filters fit a text or may join the tokens present, which controller suggests values,
 * and how a date text is converted. One shared filter list feeds both the scope and the lookups by
 * name, and filters are told apart by name throughout. The suggestion controllers are members of
 * the configuration, which hands them out by pointer after passing on the repository where one is
 * needed.
 */
#include "VLHistorySearchScopeConfiguration.h"

#include "VLHistoryAutocompleteCellProvider.h"
#include "ZODivHash.h"

#include <QCoreApplication>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("VLHistorySearchScopeConfiguration", source);
}

bool isDateFilterName(const QString& name)
{
    return name == QLatin1String(VLHistorySearchFilterSinceDate) ||
           name == QLatin1String(VLHistorySearchFilterUntilDate);
}

// A text is a date exactly when the transformer yields a value for it, so the check and the later
// conversion cannot disagree. The flag is true for the start of the day, the reverse of the
// endOfDay flag that dateOfSearchText takes.
bool isDate(const QString& searchString, bool startOfDay)
{
    return VLHistorySearchStringToDateTransformer(startOfDay).transformedValue(searchString).has_value();
}

// Built on the first call and kept for the life of the process, so the names keep the language
// installed at that moment; translators have to be in place before then. The order matters: the
// lookups below return filters in it, and the constructor takes the first one.
const QList<VLSearchScopeFilter>& allFilters()
{
    static const QList<VLSearchScopeFilter> filters = [] {
        const auto filter = [](const char* name, const char* displayName, const char* pluralName,
                               const char* placeholder,
                               VLSearchScopeFilterValueType type = VLSearchScopeFilterValueType::Text,
                               VLSearchScopeFilter::ValidationBlock validation = {}) {
            return VLSearchScopeFilter(QString::fromLatin1(name), text(displayName), text(pluralName),
                                       text(placeholder), type, std::move(validation));
        };
        // File and the two date filters are named locals because live updating has to be switched
        // off before they are copied into the list. A half-typed date would not validate anyway.
        VLSearchScopeFilter file = filter(VLHistorySearchFilterFile, "File", "Files", "Search for File");
        // Paths are searched once typed in full.
        file.setShouldLiveUpdate(false);
        VLSearchScopeFilter since = filter(
            VLHistorySearchFilterSinceDate, "Since Date", "Since Dates", "Search for Commits Since Date",
            VLSearchScopeFilterValueType::Date, [](const QString& s) { return isDate(s, true); });
        since.setShouldLiveUpdate(false);
        VLSearchScopeFilter until = filter(
            VLHistorySearchFilterUntilDate, "Until Date", "Until Dates", "Search for Commits Until Date",
            VLSearchScopeFilterValueType::Date, [](const QString& s) { return isDate(s, false); });
        until.setShouldLiveUpdate(false);
        return QList<VLSearchScopeFilter>{
            filter(VLHistorySearchFilterMessage, "Message", "Messages", "Search for Message"),
            filter(VLHistorySearchFilterAuthor, "Author", "Authors", "Search for Author"),
            filter(VLHistorySearchFilterCommitter, "Committer", "Committers", "Search for Committer"),
            filter(VLHistorySearchFilterContent, "Content", "Contents", "Search for Changed Content"),
            file,
            filter(VLHistorySearchFilterRevision, "Commit Hash", "Commit Hashes", "Search for Commit Hash",
                   VLSearchScopeFilterValueType::Text, &VLHistorySearchScopeConfiguration::isCommitHash),
            since,
            until,
        };
    }();
    return filters;
}

VLSearchScope historyScope()
{
    VLSearchScope scope;
    scope.setName(text("History"));
    scope.setFilters(allFilters());
    return scope;
}

} // namespace

// The message filter goes to the base class because it stands first in the list; reordering the
// list changes which one is passed. The names set here mark suggestions with the filter they came
// from, as the message controller does for each item it makes.
VLHistorySearchScopeConfiguration::VLHistorySearchScopeConfiguration(VLSearchControllerDelegate* owner)
    : VLSearchScopeConfiguration(historyScope(), allFilters().first(), owner)
{
    m_messages.setFilterName(QString::fromLatin1(VLHistorySearchFilterMessage));
    m_authors.setFilterName(QString::fromLatin1(VLHistorySearchFilterAuthor));
    m_committers.setFilterName(QString::fromLatin1(VLHistorySearchFilterCommitter));
    m_files.setFilterName(QString::fromLatin1(VLHistorySearchFilterFile));
}

// The result follows the order of the shared list, not that of the names asked for. Unknown names
// are skipped and a repeated name yields its filter once.
QList<VLSearchScopeFilter> VLHistorySearchScopeConfiguration::filtersWithNames(const QStringList& names)
{
    QList<VLSearchScopeFilter> filters;
    for (const VLSearchScopeFilter& filter : allFilters())
        if (names.contains(filter.name()))
            filters.append(filter);
    return filters;
}

// Used both to validate the commit hash filter and by narrowBySearch to decide whether a revision
// text is looked up as a hash prefix, so a change here affects both.
bool VLHistorySearchScopeConfiguration::isCommitHash(const QString& text)
{
    return ZODivIsHashPrefix(text);
}

void VLHistorySearchScopeConfiguration::setLoadedCommitsProvider(
    VLHistoryMessageAutocompleteItemController::LoadedCommitsProvider provider)
{
    m_messages.setLoadedCommitsProvider(std::move(provider));
}

// The pointer refers to a member and must not outlive this configuration. The repository is handed
// over at each request, so a changed one reaches a controller the next time its filter is asked
// for. Messages need none, as they are matched against the loaded commits.
VLAutocompleteItemController*
VLHistorySearchScopeConfiguration::autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter)
{
    if (filter.name() == QLatin1String(VLHistorySearchFilterMessage))
        return &m_messages;
    if (filter.name() == QLatin1String(VLHistorySearchFilterAuthor)) {
        m_authors.setRepository(m_repository);
        return &m_authors;
    }
    if (filter.name() == QLatin1String(VLHistorySearchFilterCommitter)) {
        m_committers.setRepository(m_repository);
        return &m_committers;
    }
    if (filter.name() == QLatin1String(VLHistorySearchFilterFile)) {
        m_files.setRepository(m_repository);
        return &m_files;
    }
    // Content, commit hash and date filters have no suggestions, so callers must expect null.
    return nullptr;
}

std::optional<VLHistorySearchStringToDateTransformer>
VLHistorySearchScopeConfiguration::searchStringTransformerForFilter(const VLSearchScopeFilter& filter) const
{
    if (filter.name() == QLatin1String(VLHistorySearchFilterSinceDate))
        return VLHistorySearchStringToDateTransformer(true);
    if (filter.name() == QLatin1String(VLHistorySearchFilterUntilDate))
        return VLHistorySearchStringToDateTransformer(false);
    return std::nullopt;
}

QList<VLSearchScopeFilter>
VLHistorySearchScopeConfiguration::orderedSearchScopeFiltersForSearchString(const QString& searchString) const
{
    QList<VLSearchScopeFilter> filters;
    for (const VLSearchScopeFilter& filter : searchScope().filters())
        if (filter.validateSearchString(searchString))
            filters.append(filter);
    return filters;
}

// Dates are withheld once a date token is present, unless the first token is itself a date. With a
// message token first and a since date after it, the six filters other than dates remain; with the
// since date first, all eight do.
QList<VLSearchScopeFilter>
VLHistorySearchScopeConfiguration::filtersAvailableForSearchToken(const VLSearchToken* firstToken,
                                                                  const QList<VLSearchToken>& tokens) const
{
    const QList<VLSearchScopeFilter>& filters = searchScope().filters();
    const auto uses = [&tokens](const auto& predicate) {
        return std::any_of(tokens.begin(), tokens.end(), predicate);
    };
    const auto isRevision = [](const VLSearchToken& token) {
        return token.filterName == QLatin1String(VLHistorySearchFilterRevision);
    };
    const auto isDateToken = [](const VLSearchToken& token) { return isDateFilterName(token.filterName); };
    QList<VLSearchScopeFilter> withoutDates;
    for (const VLSearchScopeFilter& filter : filters)
        if (!isDateFilterName(filter.name()))
            withoutDates.append(filter);
    if (tokens.isEmpty())
        return filters;
    // A commit hash names one commit: nothing else narrows it, save dates that came first.
    if (uses(isRevision)) {
        // With a hash among the tokens, a null first token or one of another kind leaves nothing
        // to offer. This test has to precede the date test, which would otherwise still offer
        // filters for a date followed by a hash.
        if (!firstToken || !isRevision(*firstToken))
            return {};
        return uses(isDateToken) ? withoutDates : filters;
    }
    if (uses(isDateToken))
        return firstToken && isDateToken(*firstToken) ? filters : withoutDates;
    return filters;
}

Qt::TextElideMode
VLHistorySearchScopeConfiguration::lineBreakModeForAutocompleteItem(const VLAutocompleteItem& item) const
{
    // Paths lose their beginning, so the file name at the end stays readable; other suggestions
    // keep their beginning.
    return item.sourceFilterName() == QLatin1String(VLHistorySearchFilterFile) ? Qt::ElideLeft
                                                                               : Qt::ElideRight;
}

std::shared_ptr<VLAutocompleteTableCellViewProvider> VLHistorySearchScopeConfiguration::autocompleteCellProvider() const
{
    return std::make_shared<VLHistoryAutocompleteCellProvider>();
}
