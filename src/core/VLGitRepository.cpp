/*
 * Creates, looks up and maintains the persistent records of local repositories and turns them into
 * the objects that git work needs. Folders pass through one string form on the way into the store,
 * so lookups are plain string comparisons. The working-tree and Git directory setters both
 * recompute the file URL, and willSave does so once more before the record is written. Data for
 * display is loaded in the background in two ways: prefetchData fills the record's own
 * relationships and calls back a list of waiters, while loadRefSummaries reads through the store
 * coordinator on a serial queue and answers on the main queue.
 */
#include "VLGitRepository.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "KDURLAdditions.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "OperationQueue.h"
#include "PersistentStoreCoordinator.h"
#include "VLBookmark.h"
#include "VLGitCloneActivity.h"
#include "VLGitErrors.h"
#include "VLGitFlowConfig.h"
#include "VLGitGPGConfig.h"
#include "VLGitRefSummary.h"
#include "VLGitRemote.h"
#include "VLGitRepositoryDescriptor.h"
#include "VLGitRepositorySettings.h"
#include "VLGitSubmodule.h"
#include "VLGitUser.h"
#include "VLGitWorkingTree.h"
#include "ZODivRepository.h"
#include "ZODivSubmoduleHelper.h"

#include <QFileInfo>
#include <QSet>

namespace {

// Attribute names in the store. The header's fileURLString() spells the first one out again, so
// the two must change together.
const QString FileURLStringKey = QStringLiteral("fileURLString");
const QString GitDirectoryURLStringKey = QStringLiteral("gitDirectoryURLString");
const QString WorkingTreeDirectoryURLStringKey = QStringLiteral("workingTreeDirectoryURLString");

// An empty URL becomes a null variant, so the attribute is cleared instead of holding an empty
// string. urlValue is the way back and answers an empty URL for it.
QVariant storedURLString(const QUrl& url)
{
    const QString string = VLGitRepository::fileURLStringForURL(url);
    return string.isEmpty() ? QVariant() : QVariant(string);
}

// Looks only at the text after the last dot and is case-sensitive: "/srv/app.git" matches,
// "/srv/app.GIT" does not. A path ending in "/.git" matches as well.
bool hasGitPathExtension(const QString& path)
{
    return QFileInfo(path).suffix() == QLatin1String("git");
}

std::shared_ptr<VLGitRepository> fetchFirstRepository(const QString& key, const QString& value,
                                                      ManagedObjectContext& context, ErrorPtr* error)
{
    // The request has no sort order, so if several records share the value, which of them is
    // returned is not defined.
    FetchRequest request(VLGitRepository::entityName(), Predicate::equal(key, value));
    request.fetchLimit = 1;
    const auto records = context.execute(request, error);
    if (!records || records->isEmpty())
        return nullptr;
    return std::static_pointer_cast<VLGitRepository>(records->first());
}

OperationQueue& refSummaryQueue()
{
    // Made on first use and shared by all repositories, so summary loads run one after another in
    // the order they were asked for.
    static const std::unique_ptr<OperationQueue> queue =
        OperationQueue::serialQueue(QStringLiteral("VLGitRepository ref summaries"));
    return *queue;
}

// Null for a record outside any context. The shared pointer lets a worker block keep the
// coordinator alive after the record or its context is gone.
std::shared_ptr<PersistentStoreCoordinator> coordinatorOf(const ManagedObject& record)
{
    const auto context = record.managedObjectContext();
    return context ? context->persistentStoreCoordinator() : nullptr;
}

} // namespace

std::shared_ptr<VLGitRepository> VLGitRepository::insertRepository(ManagedObjectContext& context,
                                                                   const QUrl& workingTreeDirectoryURL,
                                                                   const QUrl& gitDirectoryURL,
                                                                   const QString& repositoryIdentifier)
{
    auto repository = context.insert<VLGitRepository>();
    // Each setter recomputes the file URL. With a working tree it is settled by this call and the
    // next leaves it alone; with an empty one the Git directory set next becomes the file URL.
    repository->setWorkingTreeDirectoryURL(workingTreeDirectoryURL);
    repository->setGitDirectoryURL(gitDirectoryURL);
    // An empty identifier leaves the uuid to awakeFromInsert, which generates one when none is
    // set.
    if (!repositoryIdentifier.isEmpty())
        repository->setPrimitiveValue(QStringLiteral("uuid"), repositoryIdentifier);
    // The flag is only ever cleared here. A record with a Git directory keeps the value it was
    // inserted with, whether or not the folder exists.
    if (gitDirectoryURL.isEmpty())
        repository->setValid(false);
    return repository;
}

std::shared_ptr<VLGitRepository> VLGitRepository::repositoryWithFileURL(const QUrl& fileURL,
                                                                        ManagedObjectContext& context)
{
    return repositoryWithFileURL(fileURL, QString(), context);
}

std::shared_ptr<VLGitRepository> VLGitRepository::repositoryWithFileURL(const QUrl& fileURL,
                                                                        const QString& repositoryIdentifier,
                                                                        ManagedObjectContext& context)
{
    VL_PARAMETER_ASSERT(!fileURL.isEmpty(), "fileURL");
    // "/src/app" gives the working tree "/src/app" with the Git directory "/src/app/.git";
    // "/srv/app.git" gives a bare record unless "/srv/app.git/.git" exists. If normalising leaves
    // nothing, the record has no folders and insertRepository marks it invalid.
    const QUrl url = normalizedRepositoryURL(fileURL);
    // A folder named like a bare repository that holds a ".git" of its own is a working tree.
    if (url.isEmpty() ||
        (hasGitPathExtension(url.path()) && !QFileInfo::exists(url.toLocalFile() + QStringLiteral("/.git"))))
        return insertRepository(context, QUrl(), url, repositoryIdentifier);
    // The Git directory is derived from the folder's name alone. updateWithGitRepository replaces
    // it with the one a valid Git object reports.
    return insertRepository(context, url, KDFileURL(url.toLocalFile() + QStringLiteral("/.git")),
                            repositoryIdentifier);
}

std::shared_ptr<VLGitRepository>
VLGitRepository::bareRepositoryWithGitDirectoryURL(const QUrl& gitDirectoryURL, ManagedObjectContext& context)
{
    // The folder's name plays no part here: the empty working tree is what makes the record bare,
    // so the path need not end in ".git".
    return insertRepository(context, QUrl(), gitDirectoryURL, QString());
}

std::shared_ptr<VLGitRepository> VLGitRepository::repositoryWithWorkingTreeDirectoryURL(
    const QUrl& workingTreeDirectoryURL, const QUrl& gitDirectoryURL, ManagedObjectContext& context)
{
    return insertRepository(context, workingTreeDirectoryURL, gitDirectoryURL, QString());
}

std::shared_ptr<VLGitRepository> VLGitRepository::repositoryWithWorkingTreeDirectoryURL(
    const QUrl& workingTreeDirectoryURL, const QUrl& gitDirectoryURL, const QString& repositoryIdentifier,
    ManagedObjectContext& context)
{
    return insertRepository(context, workingTreeDirectoryURL, gitDirectoryURL, repositoryIdentifier);
}

std::shared_ptr<VLGitRepository>
VLGitRepository::repositoryWithGitRepository(const ZODivRepository& gitRepository,
                                             ManagedObjectContext& context)
{
    // An invalid Git object cannot say whether it is bare, so the kind is worked out from its
    // path. The flag is cleared afterwards because repositoryWithFileURL leaves it alone when it
    // finds a Git directory path.
    if (!gitRepository.isValid()) {
        auto repository = repositoryWithFileURL(KDFileURL(gitRepository.path()), context);
        repository->setValid(false);
        return repository;
    }
    if (gitRepository.isBare())
        return bareRepositoryWithGitDirectoryURL(KDFileURL(gitRepository.path()), context);
    // For a repository with a working tree, path() is the working-tree folder; for a bare one,
    // above, it is the Git directory itself.
    return repositoryWithWorkingTreeDirectoryURL(KDFileURL(gitRepository.path()),
                                                 KDFileURL(gitRepository.gitDirectoryPath()), context);
}

std::optional<QList<std::shared_ptr<VLGitRepository>>>
VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(ManagedObjectContext& context, ErrorPtr* error)
{
    return context.fetch<VLGitRepository>(Predicate::all(), {}, error);
}

std::optional<QList<QUrl>>
VLGitRepository::fetchAllRepositoryFileURLsWithManagedObjectContext(ManagedObjectContext& context,
                                                                    ErrorPtr* error)
{
    const auto repositories = fetchAllRepositoriesWithManagedObjectContext(context, error);
    if (!repositories)
        return std::nullopt;
    QList<QUrl> fileURLs;
    fileURLs.reserve(repositories->size());
    // A record without a stored folder adds an empty URL, so the result matches the fetched
    // records one for one.
    for (const auto& repository : *repositories)
        fileURLs.append(repository->fileURL());
    return fileURLs;
}

std::shared_ptr<VLGitRepository> VLGitRepository::fetchRepositoryWithFileURL(const QUrl& fileURL,
                                                                             ManagedObjectContext& context,
                                                                             ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(!fileURL.isEmpty(), "fileURL");
    // Covers the case where the assertion lets execution go on. The error is not touched, so the
    // answer looks the same as that for a missing record.
    if (fileURL.isEmpty())
        return nullptr;
    return fetchFirstRepository(FileURLStringKey, fileURLStringForURL(fileURL), context, error);
}

std::shared_ptr<VLGitRepository>
VLGitRepository::fetchRepositoryWithUUID(const QString& uuid, ManagedObjectContext& context, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(!uuid.isEmpty(), "uuid");
    if (uuid.isEmpty())
        return nullptr;
    return fetchFirstRepository(QStringLiteral("uuid"), uuid, context, error);
}

std::shared_ptr<VLGitRepository> VLGitRepository::repositoryWithID(const ObjectID& repositoryID,
                                                                   ManagedObjectContext& context,
                                                                   ErrorPtr* error)
{
    // The ID may belong to an object of another entity. The dynamic cast turns that into null,
    // without setting an error of its own.
    return std::dynamic_pointer_cast<VLGitRepository>(context.existingObjectWithID(repositoryID, error));
}

QString VLGitRepository::fileURLStringForURL(const QUrl& url)
{
    // Full encoding makes the string plain ASCII, with a space as "%20", and QUrl can parse it
    // back. Changing this form would leave the strings already stored unmatched by lookups.
    return url.isEmpty() ? QString() : normalizedRepositoryURL(url).toString(QUrl::FullyEncoded);
}

QUrl VLGitRepository::resolvedFolderURL(const QUrl& url)
{
    // canonicalFilePath reads the disk and answers an empty string for a missing path or a
    // dangling link, which then gives the same empty result as a URL that is not local.
    const QString resolved = url.isLocalFile() ? QFileInfo(url.toLocalFile()).canonicalFilePath() : QString();
    return resolved.isEmpty() ? QUrl() : KDFileURL(resolved);
}

// "/srv/app.git/" loses its trailing slash, is cut down to "app.git" and ends as "app". Nothing is
// looked up on disk, so the function also works for remote URLs.
QString VLGitRepository::repositoryNameForURL(const QUrl& url)
{
    QString path = url.path();
    // Stopping at one character keeps "/" whole for the test below; without the trimming, the last
    // component of "/srv/app/" would be empty.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path.isEmpty() || path == QLatin1String("/"))
        return {};
    QString name = path.section(QLatin1Char('/'), -1);
    if (name == QLatin1String("~"))
        return {};
    // Four is the length of ".git". A component that is just ".git" therefore gives an empty name.
    if (hasGitPathExtension(name))
        name.chop(4);
    return name;
}

void VLGitRepository::awakeFromInsert()
{
    ManagedObject::awakeFromInsert();
    // Each default is filled in only where nothing is set yet, so a value given earlier survives.
    if (uuid().isEmpty())
        setPrimitiveValue(QStringLiteral("uuid"), KDUUIDString());
    const auto context = managedObjectContext();
    VL_ASSERT(context, QStringLiteral("A repository record is inserted into a context"));
    // Repeats the asserted condition because the lines below dereference the context. The uuid is
    // already set by then; user and settings stay empty.
    if (!context)
        return;
    if (!user())
        setUser(VLGitUser::gitUserWithManagedObjectContext(*context));
    if (!settings())
        setSettings(context->insert<VLGitRepositorySettings>());
}

void VLGitRepository::willSave()
{
    ManagedObject::willSave();
    // Catches a file URL that was set directly with setFileURL: it lasts only until the next
    // folder change or save, when the stored folders win again.
    updateFileURLIfNeeded();
}

QUrl VLGitRepository::urlValue(const QString& key) const
{
    const QString string = stringValue(key);
    return string.isEmpty() ? QUrl() : QUrl(string);
}

QUrl VLGitRepository::fileURL() const
{
    return urlValue(FileURLStringKey);
}

void VLGitRepository::setFileURL(const QUrl& url)
{
    setValue(FileURLStringKey, storedURLString(url));
}

QUrl VLGitRepository::gitDirectoryURL() const
{
    return urlValue(GitDirectoryURLStringKey);
}

void VLGitRepository::setGitDirectoryURL(const QUrl& url)
{
    setValue(GitDirectoryURLStringKey, storedURLString(url));
    updateFileURLIfNeeded();
}

QUrl VLGitRepository::workingTreeDirectoryURL() const
{
    return urlValue(WorkingTreeDirectoryURLStringKey);
}

void VLGitRepository::setWorkingTreeDirectoryURL(const QUrl& url)
{
    setValue(WorkingTreeDirectoryURLStringKey, storedURLString(url));
    updateFileURLIfNeeded();
}

// With the working tree "/src/app" and the Git directory "/src/app/.git" the file URL is
// "/src/app"; once the working tree is cleared it becomes "/src/app/.git". With neither folder it
// is cleared too.
void VLGitRepository::updateFileURLIfNeeded()
{
    if (isDeleted())
        return;
    const QUrl workingTree = workingTreeDirectoryURL();
    const QUrl target = workingTree.isEmpty() ? gitDirectoryURL() : workingTree;
    // Comparing first means that a record already up to date is not modified again, which matters
    // because willSave calls this on every save.
    if (fileURLStringForURL(fileURL()) != fileURLStringForURL(target))
        setFileURL(target);
}

std::shared_ptr<VLGitSubmodule> VLGitRepository::submodule() const
{
    return toOneAs<VLGitSubmodule>(QStringLiteral("submodule"));
}

std::shared_ptr<VLGitRepository> VLGitRepository::parentRepository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("parentRepository"));
}

void VLGitRepository::setParentRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    setToOne(QStringLiteral("parentRepository"), repository);
}

QList<std::shared_ptr<VLGitRepository>> VLGitRepository::childRepositories() const
{
    return toManyAs<VLGitRepository>(QStringLiteral("childRepositories"));
}

std::shared_ptr<VLGitUser> VLGitRepository::user() const
{
    return toOneAs<VLGitUser>(QStringLiteral("user"));
}

void VLGitRepository::setUser(const std::shared_ptr<VLGitUser>& user)
{
    setToOne(QStringLiteral("user"), user);
}

std::shared_ptr<VLGitRepositorySettings> VLGitRepository::settings() const
{
    return toOneAs<VLGitRepositorySettings>(QStringLiteral("settings"));
}

void VLGitRepository::setSettings(const std::shared_ptr<VLGitRepositorySettings>& settings)
{
    setToOne(QStringLiteral("settings"), settings);
}

std::shared_ptr<VLGitFlowConfig> VLGitRepository::gitFlowConfig() const
{
    return toOneAs<VLGitFlowConfig>(QStringLiteral("gitFlowConfig"));
}

void VLGitRepository::setGitFlowConfig(const std::shared_ptr<VLGitFlowConfig>& config)
{
    setToOne(QStringLiteral("gitFlowConfig"), config);
}

std::shared_ptr<VLGitGPGConfig> VLGitRepository::gpgConfig() const
{
    return toOneAs<VLGitGPGConfig>(QStringLiteral("gpgConfig"));
}

void VLGitRepository::setGpgConfig(const std::shared_ptr<VLGitGPGConfig>& config)
{
    setToOne(QStringLiteral("gpgConfig"), config);
}

std::shared_ptr<VLBookmark> VLGitRepository::bookmark() const
{
    return toOneAs<VLBookmark>(QStringLiteral("bookmark"));
}

std::shared_ptr<VLGitCloneActivity> VLGitRepository::cloneActivity() const
{
    return toOneAs<VLGitCloneActivity>(QStringLiteral("cloneActivity"));
}

QString VLGitRepository::name() const
{
    return repositoryNameForURL(fileURL());
}

bool VLGitRepository::isBare() const
{
    // An invalid record is not bare even when it has no working tree, so callers that need to tell
    // the two apart must ask isValid as well.
    return isValid() && workingTreeDirectoryURL().isEmpty();
}

// The Git directory "/src/app/.git" lies in "/src/app", so that working tree is not detached. A
// linked worktree's "/src/app/.git/worktrees/fix" lies in "/src/app/.git/worktrees", which is not
// its working tree, so it is. An invalid record without a working tree passes the bare test and
// counts as detached.
bool VLGitRepository::isDetachedWorkingTree() const
{
    if (isBare())
        return false;
    const QString gitDirectoryPath = gitDirectoryURL().toLocalFile();
    const QString parentFolder = gitDirectoryPath.isEmpty() ? QString() : QFileInfo(gitDirectoryPath).path();
    const QString workingTree = fileURLStringForURL(workingTreeDirectoryURL());
    // Both sides are in the stored form, so two spellings of one folder do not count as a
    // difference.
    return workingTree.isEmpty() || fileURLStringForURL(KDFileURL(parentFolder)) != workingTree;
}

bool VLGitRepository::isGitFlowEnabled() const
{
    // The presence of a configuration is the switch; setting it to null turns git-flow off.
    return gitFlowConfig() != nullptr;
}

bool VLGitRepository::isCloning() const
{
    const auto activity = cloneActivity();
    return activity && activity->status() == VLGitCloneActivityStatus::Active;
}

QString VLGitRepository::identifier() const
{
    return objectID().uriRepresentation().toString();
}

QList<std::shared_ptr<VLGitRepository>> VLGitRepository::allParentRepositories() const
{
    QList<std::shared_ptr<VLGitRepository>> parents;
    // Starting with this record keeps it out of its own result: a record that is its own parent
    // gives an empty list, and from A the chain A, B, C, B gives B and C.
    QSet<const ManagedObject*> seen{this};
    // A cycle in damaged data must not loop forever.
    for (auto parent = parentRepository(); parent && !seen.contains(parent.get());
         parent = parent->parentRepository()) {
        seen.insert(parent.get());
        parents.append(parent);
    }
    return parents;
}

VLGitRepositoryDescriptor VLGitRepository::repositoryDescriptor() const
{
    return VLGitRepositoryDescriptor(*this);
}

ZODivRepository VLGitRepository::gitRepository() const
{
    // Git would find the repository that the folder lies in: a record whose own repository went
    // must not act on the enclosing one, nor take over its folders.
    if (!isValid())
        return ZODivRepository::repositoryAtPath(fileURL().toLocalFile());
    // Only valid records get this far. The order matters, since isBare is false for an invalid
    // record, which would otherwise be treated as one with a working tree.
    if (isBare())
        return ZODivRepository::bareRepositoryWithGitDirectoryPath(gitDirectoryURL().toLocalFile());
    return ZODivRepository::repositoryWithWorkingTreeDirectoryPath(workingTreeDirectoryURL().toLocalFile(),
                                                                   gitDirectoryURL().toLocalFile());
}

QVariantMap VLGitRepository::dictionaryRepresentation() const
{
    return {
        {QStringLiteral("name"), KDPrettyDescriptionForObject(name())},
        {QStringLiteral("path"), KDPrettyDescriptionForObject(fileURL())},
        {QStringLiteral("gitDirectoryPath"), KDPrettyDescriptionForObject(gitDirectoryURL())},
        {QStringLiteral("workingTreeDirectoryPath"), KDPrettyDescriptionForObject(workingTreeDirectoryURL())},
        {QStringLiteral("bare"), isBare()},
        {QStringLiteral("valid"), isValid()},
        {QStringLiteral("detachedWorkingTree"), isDetachedWorkingTree()},
    };
}

void VLGitRepository::updateWithGitRepository(const ZODivRepository& gitRepository)
{
    if (!gitRepository.isValid()) {
        // The folders stay as they were, so the record can still be found by its file URL after
        // the repository has gone.
        setValid(false);
        return;
    }
    if (gitRepository.isBare()) {
        // While the old working tree is still set, this leaves the file URL alone; clearing the
        // tree then moves it straight to the new Git directory. In the reverse order it would
        // first point at the old Git directory.
        setGitDirectoryURL(KDFileURL(gitRepository.path()));
        setWorkingTreeDirectoryURL(QUrl());
    } else {
        setGitDirectoryURL(KDFileURL(gitRepository.gitDirectoryPath()));
        setWorkingTreeDirectoryURL(KDFileURL(gitRepository.path()));
    }
    // Comes last so that a record that was invalid is not seen as valid, or as bare, while only
    // one of its folders is up to date.
    setValid(true);
}

// Works in two stages: first the record's own relationships, then the branches and connection
// options of each remote found. The waiter list exists for as long as a load runs, so it doubles
// as the flag that one is under way.
void VLGitRepository::prefetchData(std::function<void()> loaded)
{
    const auto context = managedObjectContext();
    // Without a context there is nothing to load, and `loaded` runs at once, before this call
    // returns.
    if (!context) {
        if (loaded)
            loaded();
        return;
    }
    // A load is already running: the callback joins its list and no second load is started.
    if (m_prefetchWaiters) {
        if (loaded)
            m_prefetchWaiters->append(std::move(loaded));
        return;
    }
    m_prefetchWaiters = std::make_shared<QList<std::function<void()>>>();
    // Empty callbacks are kept out of the list because finishPrefetch calls each entry unchecked,
    // and calling an empty std::function throws.
    if (loaded)
        m_prefetchWaiters->append(std::move(loaded));
    // This record's alone: every repository's refs would be read and held by each window that opens.
    const std::weak_ptr<VLGitRepository> weakSelf =
        std::static_pointer_cast<VLGitRepository>(shared_from_this());
    context->prefetchInBackground(
        shared_from_this(),
        {QStringLiteral("stashes"), QStringLiteral("remotes"), QStringLiteral("submodules")},
        [weakSelf](bool) {
            const auto self = weakSelf.lock();
            const auto context = self ? self->managedObjectContext() : nullptr;
            if (!context)
                return;
            // The remotes are known only once the first stage is done, which is why the second is
            // started from its callback.
            const QList<std::shared_ptr<VLGitRemote>> remotes = self->allRemotes();
            // With no remotes no second-stage callback would ever run, so the waiters are released
            // here.
            if (remotes.isEmpty()) {
                self->finishPrefetch();
                return;
            }
            // Set to the full count before any request starts, so an early callback cannot reach
            // zero too soon: with three remotes it goes 3, 2, 1, 0 and only the last one finishes.
            // It is a plain integer, so these callbacks must not run at the same time.
            auto pending = std::make_shared<qsizetype>(remotes.size());
            for (const std::shared_ptr<VLGitRemote>& remote : remotes)
                context->prefetchInBackground(
                    remote, {QStringLiteral("branches"), QStringLiteral("connectionOptions")},
                    [weakSelf, pending](bool) {
                        if (--*pending == 0)
                            if (const auto self = weakSelf.lock())
                                self->finishPrefetch();
                    });
        });
}

std::optional<QList<VLGitRefSummary>> VLGitRepository::branchSummariesSortedByRelevance(ErrorPtr* error) const
{
    const auto coordinator = coordinatorOf(*this);
    // A record without a context gives an empty list, not nullopt, which stands for a failed
    // fetch.
    if (!coordinator)
        return QList<VLGitRefSummary>();
    return VLGitRefSummary::fetchBranchesSortedByRelevance(*coordinator, objectID(), error);
}

std::optional<QList<VLGitRefSummary>> VLGitRepository::tagSummariesSortedByName(ErrorPtr* error) const
{
    const auto coordinator = coordinatorOf(*this);
    if (!coordinator)
        return QList<VLGitRefSummary>();
    return VLGitRefSummary::fetchTagsSortedByName(*coordinator, objectID(), error);
}

void VLGitRepository::loadRefSummaries(std::function<void(const VLGitRefSummaries&)> loaded) const
{
    const auto coordinator = coordinatorOf(*this);
    if (!coordinator) {
        // Here `loaded` runs synchronously, before the function returns; callers must be ready for
        // both timings. It is called unchecked, so it must not be empty.
        loaded({QList<VLGitRefSummary>(), QList<VLGitRefSummary>()});
        return;
    }
    // The ID is read now, on the calling thread, and the block captures neither the record nor its
    // context. The load therefore goes on even if the record disappears meanwhile.
    refSummaryQueue().performBlock([coordinator, repositoryID = objectID(), loaded = std::move(loaded)] {
        auto summaries = std::make_shared<VLGitRefSummaries>();
        // Neither fetch collects an error, so `loaded` is not told the reason for a failure.
        summaries->branches =
            VLGitRefSummary::fetchBranchesSortedByRelevance(*coordinator, repositoryID, nullptr);
        summaries->tags = VLGitRefSummary::fetchTagsSortedByName(*coordinator, repositoryID, nullptr);
        // The shared pointer keeps the result alive until the main queue gets round to the call.
        MainQueue::async([summaries, loaded] { loaded(*summaries); });
    });
}

void VLGitRepository::finishPrefetch()
{
    // The member is cleared before any waiter runs, so isPrefetchingData is already false for
    // them, and a waiter that calls prefetchData starts a new load instead of growing the list
    // being walked. The list must exist, so this may run only once per load.
    const auto waiters = std::exchange(m_prefetchWaiters, nullptr);
    for (const std::function<void()>& loaded : std::as_const(*waiters))
        loaded();
}

QUrl VLGitRepository::fileURLForSubmoduleGitDirectoryWithName(const QString& name, ErrorPtr* error) const
{
    ErrorPtr helperError;
    const QString path =
        ZODivSubmoduleHelper::absoluteGitDirectoryPathForSubmoduleName(name, gitRepository(), &helperError);
    // An empty path is the sign of failure; the helper's error is looked at only then.
    if (path.isEmpty()) {
        // The application's own error is preferred. Without a mapping the helper's error is passed
        // on as it is, and the caller gets null if the helper gave none.
        const ErrorPtr mapped = helperError ? VLGitErrors::appGitErrorWithZODivError(helperError) : nullptr;
        setError(error, mapped ? mapped : helperError);
        return {};
    }
    return KDFileURL(path);
}

VLGitWorkingTree& VLGitRepository::workingTree() const
{
    // Looked up by object ID, so the model does not depend on this particular object staying
    // alive.
    return VLGitWorkingTree::workingTreeForRepositoryWithID(objectID());
}
