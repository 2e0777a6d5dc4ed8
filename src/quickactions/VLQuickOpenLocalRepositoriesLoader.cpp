/*
 * Lists the stored repositories for quick open, sorted once per reload and filtered once per
 * pattern. A reload reads the records, rebuilds the sorted rows with the texts to match, then has
 * the folders of invalid records checked in the background. If a folder came back, the answer
 * rebuilds the rows and tells the delegate. Asking for the items runs the filter, starting from
 * the rows that an earlier, shorter pattern kept. Those kept filters are indexes into the sorted
 * rows, so whatever rebuilds the rows must drop them.
 */
#include "VLQuickOpenLocalRepositoriesLoader.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryManager.h"
#include "VLQuickActionSearchRule.h"
#include "VLQuickOpenItemLoaderDelegate.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <algorithm>
#include <array>

namespace {

// With 32 filters kept, the next one pushes out the filter of the shortest pattern. Deleting back
// past that pattern then costs a pass over the whole list, but the result is the same.
constexpr size_t MaximumKeptMatchCount = 32;

} // namespace

VLQuickOpenLocalRepositoriesLoader::VLQuickOpenLocalRepositoriesLoader(
    std::shared_ptr<ManagedObjectContext> context)
    : VLQuickOpenItemLoader(std::move(context))
{
}

// Defined here, where VLGitRepositoryManager is a complete type: the header only declares it, and
// the unique_ptr member needs the full type to delete it.
VLQuickOpenLocalRepositoriesLoader::~VLQuickOpenLocalRepositoriesLoader() = default;

void VLQuickOpenLocalRepositoriesLoader::reload()
{
    loadRepositories();
    validateInvalidRepositories();
}

void VLQuickOpenLocalRepositoriesLoader::validateInvalidRepositories()
{
    // One check at a time: a reload during a check still reads the records, but a record found
    // invalid meanwhile waits for a reload after the answer.
    if (m_isValidating)
        return;
    QList<std::shared_ptr<VLGitRepository>> invalidRepositories;
    for (const auto& repository : m_repositories)
        if (!repository->isValid() && !repository->isIgnored())
            invalidRepositories.append(repository);
    if (invalidRepositories.isEmpty())
        return;
    if (!m_repositoryManager)
        m_repositoryManager = std::make_unique<VLGitRepositoryManager>();
    // Set before the call: were the answer to come during the call, setting it afterwards would
    // undo the reset and block every later check.
    m_isValidating = true;
    // The answer lists the records again, once a folder came back, without checking anew: a
    // folder still gone stays so until the next reload.
    m_repositoryManager->validateRepositories(
        invalidRepositories, [weakSelf = std::weak_ptr<VLQuickOpenLocalRepositoriesLoader*>(m_self),
                              invalidRepositories](const ErrorPtr&) {
            const auto self = weakSelf.lock();
            if (!self || !*self)
                return;
            VLQuickOpenLocalRepositoriesLoader& loader = **self;
            // Cleared before the early return below, so that a check which brought nothing back
            // does not keep later reloads from checking again.
            loader.m_isValidating = false;
            if (std::none_of(invalidRepositories.begin(), invalidRepositories.end(),
                             [](const auto& repository) { return repository->isValid(); }))
                return;
            loader.loadRepositories();
            if (loader.delegate())
                loader.delegate()->quickOpenItemLoaderDidLoadItems(loader);
        });
}

void VLQuickOpenLocalRepositoriesLoader::loadRepositories()
{
    const auto& context = managedObjectContext();
    // Without a context, or when the fetch gives no value, the list is empty and the rows are
    // rebuilt as none; the error itself is not asked for.
    m_repositories = context
                         ? VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(*context, nullptr)
                               .value_or(QList<std::shared_ptr<VLGitRepository>>())
                         : QList<std::shared_ptr<VLGitRepository>>();
    struct Entry {
        VLQuickOpenItemPtr item;
        bool isBookmarked;
        QDateTime lastOpened;
    };
    // A repository listed before keeps its item, with its new values: the table's rows stay the
    // same objects, which a keystroke's list diff pairs without reading identifiers.
    QHash<QString, VLQuickOpenItemPtr> previousItems;
    previousItems.reserve(qsizetype(m_listed.size()));
    for (const Listed& listed : m_listed)
        previousItems.insert(listed.item->identifier(), listed.item);
    std::vector<Entry> entries;
    QList<std::shared_ptr<VLGitRepository>> newRepositories;
    std::vector<size_t> newEntryIndexes;
    for (const auto& repository : m_repositories) {
        if (!repository->isValid() || repository->isIgnored())
            continue;
        // Taking the item out of the hash means a second record with the same identifier gets an
        // item of its own instead of sharing one row object.
        VLQuickOpenItemPtr item = previousItems.take(VLQuickOpenItem::identifierForRepository(*repository));
        if (item) {
            item->updateWithRepository(repository);
        } else {
            newRepositories.append(repository);
            // The entry below goes in with a null item, filled once the new items are made in one
            // batch. If only the second of three records is new, the index kept is 1 and
            // newItems[0] goes to entries[1]; this needs one new item per repository, in the same
            // order.
            newEntryIndexes.push_back(entries.size());
        }
        entries.push_back({item, false, repository->lastOpenedDate()});
    }
    const QList<VLQuickOpenItemPtr> newItems = VLQuickOpenItem::repositoryItemsWithRepositories(newRepositories);
    for (size_t index = 0; index < newEntryIndexes.size(); ++index)
        entries[newEntryIndexes[index]].item = newItems[qsizetype(index)];
    // Read only now, since the entries of new repositories had no item before. Storing the flag
    // also spares the sort from asking for it at every comparison.
    for (Entry& entry : entries)
        entry.isBookmarked = entry.item->isBookmarked();
    // A repository never opened goes after every opened one of its group.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.isBookmarked != b.isBookmarked)
            return a.isBookmarked;
        if (a.lastOpened.isValid() != b.lastOpened.isValid())
            return a.lastOpened.isValid();
        if (a.lastOpened != b.lastOpened)
            return a.lastOpened > b.lastOpened;
        return a.item->title() < b.item->title();
    });
    // The old rows go before the buffer is replaced, because their strings are views into it and
    // own no characters.
    m_listed.clear();
    m_listed.reserve(entries.size());
    QString texts;
    // Ends of title, folder name and path in the shared buffer, counted from its start. Title
    // "App", folder "app" and path "/w/app" give 3, 6 and 12, and the next row begins at 12.
    std::vector<std::array<qsizetype, 3>> ends;
    ends.reserve(entries.size());
    for (const Entry& entry : entries) {
        const QUrl& url = entry.item->repositoryURL();
        // The cleaned path has no trailing slash, with which the file name taken below would be
        // empty: "/w/app/" becomes "/w/app" and gives "app".
        const QString path = QDir::cleanPath(url.isLocalFile() ? url.toLocalFile() : url.path());
        texts += entry.item->title();
        const qsizetype titleEnd = texts.size();
        texts += QFileInfo(path).fileName();
        const qsizetype folderNameEnd = texts.size();
        texts += path;
        ends.push_back({titleEnd, folderNameEnd, texts.size()});
    }
    // Views of the finished buffer, which stays unchanged until the next reload.
    m_texts = std::move(texts);
    const QChar* data = m_texts.constData();
    qsizetype begin = 0;
    for (size_t index = 0; index < entries.size(); ++index) {
        const auto& [titleEnd, folderNameEnd, pathEnd] = ends[index];
        m_listed.push_back({entries[index].item, QString::fromRawData(data + begin, titleEnd - begin),
                            QString::fromRawData(data + titleEnd, folderNameEnd - titleEnd),
                            QString::fromRawData(data + folderNameEnd, pathEnd - folderNameEnd)});
        begin = pathEnd;
    }
    m_items.reset();
    m_matches.clear();
}

void VLQuickOpenLocalRepositoriesLoader::setSearchPattern(const QString& pattern)
{
    // Compared before the base class stores the new pattern. Only the finished list is dropped:
    // the kept filters stay, and the next call of items() picks the one it can start from.
    if (pattern != searchPattern())
        m_items.reset();
    VLQuickOpenItemLoader::setSearchPattern(pattern);
}

QList<VLQuickOpenItemPtr> VLQuickOpenLocalRepositoriesLoader::items()
{
    if (m_items)
        return *m_items;
    const QString& pattern = searchPattern();
    const auto matches = [&](const Listed& listed) {
        return pattern.isEmpty() || VLQuickActionSearchRule::textMatches(listed.title, pattern) ||
               VLQuickActionSearchRule::textMatches(listed.folderName, pattern) ||
               listed.path.contains(pattern);
    };
    // What matches a longer pattern matches every start of it (its characters in order, or the
    // text holding it), so typing on only tries the rows left. A half of a character pair would
    // read as another character, and does not count as a start.
    const auto isStart = [&pattern](const QString& start) {
        return pattern.startsWith(start) && !(start.size() < pattern.size() && !start.isEmpty() &&
                                              start.back().isHighSurrogate());
    };
    // After "g", "gi" and "git", the pattern "gi" drops the last filter and reuses the second as
    // it is, while "ga" drops two and tries only the rows kept for "g".
    while (!m_matches.empty() && !isStart(m_matches.back().pattern))
        m_matches.pop_back();
    if (m_matches.empty() || m_matches.back().pattern != pattern) {
        std::vector<qsizetype> matched;
        if (!m_matches.empty()) {
            // This reference points into m_matches, so the rows must be read before the erase and
            // the push below, which can move or destroy them.
            const std::vector<qsizetype>& rows = m_matches.back().rows;
            matched.reserve(rows.size());
            for (const qsizetype index : rows)
                if (matches(m_listed[size_t(index)]))
                    matched.push_back(index);
        } else {
            for (qsizetype index = 0; index < qsizetype(m_listed.size()); ++index)
                if (matches(m_listed[size_t(index)]))
                    matched.push_back(index);
        }
        // A bound on what a long pasted text would keep.
        if (m_matches.size() == MaximumKeptMatchCount)
            m_matches.erase(m_matches.begin());
        m_matches.push_back({pattern, std::move(matched)});
    }
    const std::vector<qsizetype>& matched = m_matches.back().rows;
    QList<VLQuickOpenItemPtr> kept;
    kept.reserve(qsizetype(matched.size()));
    for (const qsizetype index : matched)
        kept.append(m_listed[size_t(index)].item);
    m_items = kept;
    return kept;
}
