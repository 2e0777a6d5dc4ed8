/*
 * Holds the repositories as snapshots sorted by name and offers those that match the search
 * pattern as rows. setServiceRepositories() fills m_entries; m_shownRows lists the positions in it
 * that pass the search, so a row is looked up through m_shownRows first. Texts and clone file
 * names are worked out on first use and kept in the entry, and relative dates are counted from
 * m_now. A changed list or set of matches resets the model, while changed dates or actions send
 * dataChanged for their roles alone.
 */
#include "VLServicesRepositoryListModel.h"

#include "KDStringAdditions.h"
#include "VLGitViewHelpers.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"
#include "VLServicesImageViewHelpers.h"

#include <QHash>
#include <QUrl>
#include <algorithm>
#include <numeric>

namespace {

// The last piece of a clone address's path, as QUrl::fileName() gives it. An address of plain
// characters is cut as it stands, since a QUrl made for each row was an eighth of a list's making;
// any other is parsed.
QString cloneURLFileName(const QString& cloneURLString)
{
    const qsizetype schemeEnd = cloneURLString.indexOf(QLatin1String("://"));
    const auto isSchemeCharacter = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'+' || c == u'-' || c == u'.';
    };
    // Plain means a scheme of ordinary characters and nothing that QUrl would decode or cut off,
    // such as escapes, a query or a fragment.
    const bool plain =
        schemeEnd > 0 &&
        std::all_of(cloneURLString.cbegin(), cloneURLString.cbegin() + schemeEnd, isSchemeCharacter) &&
        std::all_of(cloneURLString.cbegin(), cloneURLString.cend(), [](QChar c) {
            return c.unicode() > 0x20 && c.unicode() < 0x7f && c != u'%' && c != u'?' && c != u'#' &&
                   c != u'\\';
        });
    if (!plain)
        return QUrl(cloneURLString).fileName();
    // The search starts behind the scheme's own slashes. Without a further slash there is no path,
    // and the last slash would be the scheme's, giving the host as the name. A path of
    // /team/app.git gives app.git; one ending in a slash gives an empty name.
    const qsizetype pathStart = cloneURLString.indexOf(QLatin1Char('/'), schemeEnd + 3);
    if (pathStart < 0)
        return {};
    return cloneURLString.sliced(cloneURLString.lastIndexOf(QLatin1Char('/')) + 1);
}

QString actionTitle(const QString& selector)
{
    if (selector == QLatin1String("openClonedRepository:"))
        return VLServicesRepositoryListModel::tr("Open");
    if (selector == QLatin1String("quickCloneRepository:"))
        return VLServicesRepositoryListModel::tr("Quick Clone");
    return VLServicesRepositoryListModel::tr("Clone");
}

} // namespace

// The repository is compared as a pointer, so a new object for the same repository counts as a
// change. Of the clone address just the file name matters, the part the search reads: a changed
// host alone is no difference. Cached texts are left out because they follow from the compared
// values and m_now.
bool VLServicesRepositoryListModel::Entry::hasSameValues(const Entry& other) const
{
    const bool sameCloneFileName =
        cloneURLString == other.cloneURLString || VLServicesRepositoryListModel::cloneFileName(*this) ==
                                                      VLServicesRepositoryListModel::cloneFileName(other);
    return repository == other.repository && name == other.name && sameCloneFileName &&
           userDescription == other.userDescription && lastCommitDate == other.lastCommitDate &&
           forkURLString == other.forkURLString && serviceType == other.serviceType &&
           isForked == other.isForked && isPrivate == other.isPrivate && isCloneable == other.isCloneable;
}

VLServicesRepositoryListModel::Entry
VLServicesRepositoryListModel::makeEntry(const std::shared_ptr<VLServiceRepository>& repository,
                                         VLServiceType serviceType)
{
    // The values are copied, so a later change to the repository shows only after
    // setServiceRepositories() runs again.
    Entry entry;
    entry.repository = repository;
    entry.name = repository->name();
    entry.cloneURLString = repository->stringValue(QStringLiteral("cloneURLString"));
    entry.userDescription = repository->userDescription();
    entry.lastCommitDate = repository->lastCommitDate();
    entry.isForked = repository->isForked();
    if (entry.isForked)
        entry.forkURLString = repository->stringValue(QStringLiteral("forkURLString"));
    entry.serviceType = serviceType;
    entry.isPrivate = repository->isPrivate();
    entry.isCloneable = repository->SCMType() != VLServiceRepositorySCMType::Mercurial;
    return entry;
}

const QString& VLServicesRepositoryListModel::cloneFileName(const Entry& entry)
{
    // Cached on first use, even through a const entry. The returned reference points into the
    // entry and ends with it when m_entries is replaced.
    if (!entry.cloneFileName)
        entry.cloneFileName = cloneURLFileName(entry.cloneURLString);
    return *entry.cloneFileName;
}

QString VLServicesRepositoryListModel::updatedText(const Entry& entry) const
{
    if (!entry.lastCommitDate.isValid())
        return {};
    return tr("updated %1")
        .arg(VLGitViewHelpers::localizedStringValueFromDate(
            entry.lastCommitDate, VLGitViewHelpers::DateFormatStyle::Relative, true, m_now));
}

const VLServicesRepositoryListModel::Texts& VLServicesRepositoryListModel::texts(const Entry& entry) const
{
    // Made when a row's texts are first read, so entries not yet read cost nothing. The update
    // text counts from m_now, and updateRelativeDates() renews it later. A missing fork address
    // shows as an ellipsis, and a user name or password inside an address is dropped.
    if (!entry.texts) {
        Texts texts;
        texts.description = entry.userDescription.simplified();
        texts.updated = updatedText(entry);
        if (entry.isForked) {
            const QUrl forkURL = entry.forkURLString.isNull() ? QUrl() : QUrl(entry.forkURLString);
            texts.forked =
                tr("forked from %1")
                    .arg(forkURL.isEmpty() ? QStringLiteral("…") : forkURL.toString(QUrl::RemoveUserInfo));
        }
        entry.texts = std::move(texts);
    }
    return *entry.texts;
}

void VLServicesRepositoryListModel::setServiceRepositories(
    QList<std::shared_ptr<VLServiceRepository>> repositories)
{
    const QDateTime now = QDateTime::currentDateTime();
    // A list's repositories belong to a few accounts: each account's service is looked up once.
    QHash<const VLServiceAccount*, VLServiceType> serviceTypes;
    std::vector<Entry> unsorted;
    unsorted.reserve(size_t(repositories.size()));
    for (const auto& repository : std::as_const(repositories)) {
        const auto account = repository->account();
        auto type = serviceTypes.find(account.get());
        // A repository without an account uses the null key and gets VLServiceType::None, as does
        // an account without a service.
        if (type == serviceTypes.end()) {
            const auto service = account ? account->service() : nullptr;
            type = serviceTypes.insert(account.get(), service ? service->type() : VLServiceType::None);
        }
        unsorted.push_back(makeEntry(repository, *type));
    }
    // By name without regard to case, each name folded once rather than at every comparison, and the
    // entries moved once, into their places.
    std::vector<QString> keys;
    keys.reserve(unsorted.size());
    for (const Entry& entry : unsorted)
        keys.push_back(entry.name.toCaseFolded());
    // Positions are sorted instead of entries, and the stable sort keeps the given order for names
    // that fold alike: beta, Alpha, alpha gives the order 1, 2, 0.
    std::vector<int> order(unsorted.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    std::vector<Entry> entries;
    entries.reserve(unsorted.size());
    for (const int index : order)
        entries.push_back(std::move(unsorted[size_t(index)]));
    // Lists of different lengths compare as unequal. For an unchanged list the old entries stay
    // with their cached texts and no reset is sent, so views keep their selection and current row.
    if (std::equal(entries.cbegin(), entries.cend(), m_entries.cbegin(), m_entries.cend(),
                   [](const Entry& a, const Entry& b) { return a.hasSameValues(b); })) {
        updateRelativeDates(now);
        return;
    }
    // m_shownRows holds positions in m_entries, so both are replaced inside one reset. The current
    // search pattern still applies, and filling in ascending order keeps the rows sorted by name.
    beginResetModel();
    m_entries = std::move(entries);
    m_now = now;
    m_shownRows.clear();
    for (int index = 0; index < int(m_entries.size()); ++index)
        if (matchesSearchPattern(m_entries[size_t(index)]))
            m_shownRows.push_back(index);
    endResetModel();
}

void VLServicesRepositoryListModel::updateRelativeDates(const QDateTime& now)
{
    // Set first, as updatedText() counts from it. An entry without texts is skipped below because
    // its texts will be made from the new m_now when read.
    m_now = now;
    std::vector<int> changed;
    for (int index = 0; index < int(m_entries.size()); ++index) {
        const Entry& entry = m_entries[size_t(index)];
        if (!entry.texts)
            continue;
        QString updated = updatedText(entry);
        if (updated == entry.texts->updated)
            continue;
        entry.texts->updated = std::move(updated);
        // Collected in ascending order, which the binary search below requires. Entries hidden by
        // the search are renewed too, but send no signal.
        changed.push_back(index);
    }
    for (int row = 0; row < int(m_shownRows.size()); ++row)
        if (std::binary_search(changed.cbegin(), changed.cend(), m_shownRows[size_t(row)]))
            Q_EMIT dataChanged(index(row), index(row), {UpdatedRole});
}

void VLServicesRepositoryListModel::setSearchPattern(const QString& pattern)
{
    if (pattern == m_searchPattern)
        return;
    // A longer pattern keeps a subset of what the shorter one kept: only those need a look.
    const bool narrows = !m_searchPattern.isEmpty() && pattern.startsWith(m_searchPattern);
    m_searchPattern = pattern;
    std::vector<int> shown;
    // Going from ab to abc tests just the shown rows; going from abc to ab, or to xab, tests every
    // entry.
    if (narrows) {
        for (const int index : m_shownRows)
            if (matchesSearchPattern(m_entries[size_t(index)]))
                shown.push_back(index);
    } else {
        shown.reserve(m_entries.size());
        for (int index = 0; index < int(m_entries.size()); ++index)
            if (matchesSearchPattern(m_entries[size_t(index)]))
                shown.push_back(index);
    }
    // The new pattern is already stored; when it leaves the same rows, views are not disturbed by
    // a reset.
    if (shown == m_shownRows)
        return;
    beginResetModel();
    m_shownRows = std::move(shown);
    endResetModel();
}

bool VLServicesRepositoryListModel::matchesSearchPattern(const Entry& entry) const
{
    // The clone file name comes last, so a name that matches spares working it out.
    return m_searchPattern.isEmpty() || KDFuzzyMatches(m_searchPattern, entry.name) ||
           KDFuzzyMatches(m_searchPattern, cloneFileName(entry));
}

void VLServicesRepositoryListModel::setCanClone(bool canClone)
{
    if (canClone == m_canClone)
        return;
    m_canClone = canClone;
    actionsChanged();
}

void VLServicesRepositoryListModel::setCloneDirectoryFolderNames(const QStringList& names)
{
    // Held as a set, so the same names repeated or in another order cause no update.
    QSet<QString> folderNames(names.cbegin(), names.cend());
    if (folderNames == m_cloneDirectoryFolderNames)
        return;
    m_cloneDirectoryFolderNames = std::move(folderNames);
    actionsChanged();
}

void VLServicesRepositoryListModel::setAlternateKeyDown(bool down)
{
    if (down == m_alternateKeyDown)
        return;
    m_alternateKeyDown = down;
    actionsChanged();
}

void VLServicesRepositoryListModel::actionsChanged()
{
    // With no rows shown, the last index would be for row -1 and so invalid.
    if (!m_shownRows.empty())
        Q_EMIT dataChanged(index(0), index(int(m_shownRows.size()) - 1),
                           {ActionTitlesRole, ActionSelectorsRole});
}

QStringList VLServicesRepositoryListModel::actionSelectors(const Entry& entry) const
{
    // With cloning off there are no buttons, not even Open. A folder with exactly the repository's
    // name, case included, gives Open and Clone, and the alternate key changes nothing there.
    // isCloneable plays no part here: the cell view disables clone buttons by CloneableRole.
    if (!m_canClone)
        return {};
    if (m_cloneDirectoryFolderNames.contains(entry.name))
        return {QStringLiteral("openClonedRepository:"), QStringLiteral("cloneRepository:")};
    return {m_alternateKeyDown ? QStringLiteral("quickCloneRepository:")
                               : QStringLiteral("cloneRepository:")};
}

std::shared_ptr<VLServiceRepository> VLServicesRepositoryListModel::serviceRepositoryAtRow(int row) const
{
    if (row < 0 || row >= int(m_shownRows.size()))
        return nullptr;
    // With m_shownRows holding 0 and 3, row 1 gives the fourth entry, while row 2 has already
    // returned null above.
    return m_entries[size_t(m_shownRows[size_t(row)])].repository;
}

QList<std::shared_ptr<VLServiceRepository>> VLServicesRepositoryListModel::shownServiceRepositories() const
{
    QList<std::shared_ptr<VLServiceRepository>> repositories;
    repositories.reserve(qsizetype(m_shownRows.size()));
    for (const int index : m_shownRows)
        repositories.append(m_entries[size_t(index)].repository);
    return repositories;
}

int VLServicesRepositoryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shownRows.size());
}

QVariant VLServicesRepositoryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_shownRows.size()))
        return {};
    const Entry& entry = m_entries[size_t(m_shownRows[size_t(index.row())])];
    switch (role) {
    case Qt::DisplayRole:
        return entry.name;
    case Qt::DecorationRole:
        return VLServicesImageViewHelpers::serviceRepositoryImageForServiceType(entry.serviceType);
    case DescriptionRole: {
        const QString& description = texts(entry).description;
        return description.isEmpty() ? tr("No description given") : description;
    }
    // Lets the view tell the placeholder from a real description, whatever its words.
    case HasDescriptionRole:
        return !texts(entry).description.isEmpty();
    case UpdatedRole:
        return texts(entry).updated;
    case ForkedRole:
        return texts(entry).forked;
    case PrivateRole:
        return entry.isPrivate;
    case CloneableRole:
        return entry.isCloneable;
    case ActionSelectorsRole:
        return actionSelectors(entry);
    case ActionTitlesRole: {
        // Built from the same selectors as ActionSelectorsRole, so the two lists match position by
        // position, as the cell view expects. cloneRepository: is titled Clone… beside Open and
        // Clone when alone.
        const QStringList selectors = actionSelectors(entry);
        QStringList titles;
        for (const QString& selector : selectors)
            titles << (selector == QLatin1String("cloneRepository:") && selectors.size() > 1
                           ? tr("Clone…")
                           : actionTitle(selector));
        return titles;
    }
    default:
        return {};
    }
}
