#include "VLServicesRepositoryListModel.h"

#include "KDStringAdditions.h"
#include "VLGitViewHelpers.h"
#include "VLService.h"
#include "VLServiceRepository.h"
#include "VLServicesImageViewHelpers.h"

#include <QUrl>
#include <algorithm>

namespace {

// The last piece of a clone address's path, as QUrl::fileName() gives it. An address of plain
// characters is cut as it stands, since a QUrl made for each row was an eighth of a list's making;
// any other is parsed.
QString cloneFileName(const QString& cloneURLString)
{
    const qsizetype schemeEnd = cloneURLString.indexOf(QLatin1String("://"));
    const auto isSchemeCharacter = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'+' ||
               c == u'-' || c == u'.';
    };
    const bool plain =
        schemeEnd > 0 &&
        std::all_of(cloneURLString.cbegin(), cloneURLString.cbegin() + schemeEnd, isSchemeCharacter) &&
        std::all_of(cloneURLString.cbegin(), cloneURLString.cend(), [](QChar c) {
            return c.unicode() > 0x20 && c.unicode() < 0x7f && c != u'%' && c != u'?' && c != u'#' &&
                   c != u'\\';
        });
    if (!plain)
        return QUrl(cloneURLString).fileName();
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

VLServicesRepositoryListModel::Entry
VLServicesRepositoryListModel::makeEntry(const std::shared_ptr<VLServiceRepository>& repository,
                                         const QDateTime& now)
{
    Entry entry;
    entry.repository = repository;
    entry.name = repository->name();
    entry.cloneFileName = cloneFileName(repository->stringValue(QStringLiteral("cloneURLString")));
    entry.description = repository->userDescription().simplified();
    if (const QDateTime date = repository->lastCommitDate(); date.isValid())
        entry.updated = tr("updated %1")
                            .arg(VLGitViewHelpers::localizedStringValueFromDate(
                                date, VLGitViewHelpers::DateFormatStyle::Relative, true, now));
    if (repository->isForked()) {
        const QUrl forkURL = repository->forkURL();
        entry.forked =
            tr("forked from %1")
                .arg(forkURL.isEmpty() ? QStringLiteral("…") : forkURL.toString(QUrl::RemoveUserInfo));
    }
    if (const auto service = repository->service())
        entry.serviceType = service->type();
    entry.isPrivate = repository->isPrivate();
    entry.isCloneable = repository->SCMType() != VLServiceRepositorySCMType::Mercurial;
    return entry;
}

void VLServicesRepositoryListModel::setServiceRepositories(
    QList<std::shared_ptr<VLServiceRepository>> repositories)
{
    const QDateTime now = QDateTime::currentDateTime();
    // By name without regard to case, each name folded once rather than at every comparison.
    std::vector<std::pair<QString, Entry>> keyed;
    keyed.reserve(size_t(repositories.size()));
    for (const auto& repository : std::as_const(repositories)) {
        Entry entry = makeEntry(repository, now);
        QString key = entry.name.toCaseFolded();
        keyed.emplace_back(std::move(key), std::move(entry));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Entry> entries;
    entries.reserve(keyed.size());
    for (auto& [key, entry] : keyed)
        entries.push_back(std::move(entry));
    if (entries == m_entries)
        return;
    beginResetModel();
    m_entries = std::move(entries);
    m_shownRows.clear();
    for (int index = 0; index < int(m_entries.size()); ++index)
        if (matchesSearchPattern(m_entries[size_t(index)]))
            m_shownRows.push_back(index);
    endResetModel();
}

void VLServicesRepositoryListModel::setSearchPattern(const QString& pattern)
{
    if (pattern == m_searchPattern)
        return;
    // A longer pattern keeps a subset of what the shorter one kept: only those need a look.
    const bool narrows = !m_searchPattern.isEmpty() && pattern.startsWith(m_searchPattern);
    m_searchPattern = pattern;
    std::vector<int> shown;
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
    if (shown == m_shownRows)
        return;
    beginResetModel();
    m_shownRows = std::move(shown);
    endResetModel();
}

bool VLServicesRepositoryListModel::matchesSearchPattern(const Entry& entry) const
{
    return m_searchPattern.isEmpty() || KDFuzzyMatches(m_searchPattern, entry.name) ||
           KDFuzzyMatches(m_searchPattern, entry.cloneFileName);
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
    if (!m_shownRows.empty())
        Q_EMIT dataChanged(index(0), index(int(m_shownRows.size()) - 1),
                           {ActionTitlesRole, ActionSelectorsRole});
}

QStringList VLServicesRepositoryListModel::actionSelectors(const Entry& entry) const
{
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
    case DescriptionRole:
        return entry.description.isEmpty() ? tr("No description given") : entry.description;
    case HasDescriptionRole:
        return !entry.description.isEmpty();
    case UpdatedRole:
        return entry.updated;
    case ForkedRole:
        return entry.forked;
    case PrivateRole:
        return entry.isPrivate;
    case CloneableRole:
        return entry.isCloneable;
    case ActionSelectorsRole:
        return actionSelectors(entry);
    case ActionTitlesRole: {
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
