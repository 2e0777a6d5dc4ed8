/*
 * Attaches to a menu item the value its command acts on, and reads it back by type. Records are
 * stored under their base class and narrowed by a dynamic cast, while URLs, strings, dates and
 * bytes are looked up by their own type. A reader that finds another kind of value answers null,
 * nullopt or an empty payload, so a command can try several readers in turn.
 */
#include "VLMenuItem.h"

#include "Assert.h"
#include "KDMenu.h"
#include "VLBookmark.h"
#include "VLGitBranch.h"
#include "VLGitCloneActivity.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitStash.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"

#include <QCoreApplication>

namespace VLMenuItem {

// The parameter type matters: readers compare the stored type with shared_ptr<ManagedObject>
// exactly, so a pointer stored under its derived class would not be found.
void setRecord(QAction* item, const std::shared_ptr<ManagedObject>& record)
{
    KDSetRepresentedObject(item, record);
}

// A list of one is still a list: the plural readers find it, the single ones answer null.
void setRecords(QAction* item, const VLMenuItemRecords& records)
{
    KDSetRepresentedObject(item, records);
}

// The parent owns the item; with a null parent the caller does.
QAction* nullItemWithTitle(const QString& title, QObject* parent)
{
    auto* item = new QAction(title, parent);
    item->setEnabled(false);
    return item;
}

QAction* pullRequestRemoteHeaderItemWithRemote(const std::shared_ptr<VLGitRemote>& remote, QObject* parent)
{
    VL_PARAMETER_ASSERT(remote, "remote");
    // Callers get an item even without a remote, disabled and with an empty title.
    if (!remote)
        return nullItemWithTitle({}, parent);
    const auto serviceRepository = remote->serviceRepository();
    const auto account = serviceRepository ? serviceRepository->account() : nullptr;
    // Missing parts become empty: remote "origin" without a service repository reads "origin (/)",
    // and with user "team" and repository "tools" it reads "origin (team/tools)". Passing all
    // values in one arg call keeps a "%2" inside a name from being replaced.
    return nullItemWithTitle(QCoreApplication::translate("VLMenuItem", "%1 (%2/%3)")
                                 .arg(remote->name(), account ? account->username() : QString(),
                                      serviceRepository ? serviceRepository->name() : QString()),
                             parent);
}

// These readers are instantiated here because the dynamic cast needs the complete record classes,
// which the header only declares.
std::shared_ptr<VLGitCloneActivity> cloneActivityValue(const QAction* item)
{
    return valueForClass<VLGitCloneActivity>(item);
}
// One record of another class voids the whole list: two clone activities and a bookmark give
// nullopt. An empty list gives an empty list for whichever class is asked.
std::optional<QList<std::shared_ptr<VLGitCloneActivity>>> cloneActivityValues(const QAction* item)
{
    return valuesForClass<VLGitCloneActivity>(item);
}
std::shared_ptr<VLBookmark> bookmarkValue(const QAction* item)
{
    return valueForClass<VLBookmark>(item);
}
std::optional<QList<std::shared_ptr<VLBookmark>>> bookmarkValues(const QAction* item)
{
    return valuesForClass<VLBookmark>(item);
}
std::shared_ptr<VLServiceAccount> serviceAccountValue(const QAction* item)
{
    return valueForClass<VLServiceAccount>(item);
}
std::optional<QList<std::shared_ptr<VLServiceAccount>>> serviceAccountValues(const QAction* item)
{
    return valuesForClass<VLServiceAccount>(item);
}
std::shared_ptr<VLGitRef> refValue(const QAction* item)
{
    return valueForClass<VLGitRef>(item);
}
// Accepts a list that mixes classes derived from VLGitRef, which a reader for just one of them
// refuses.
std::optional<QList<std::shared_ptr<VLGitRef>>> refsValue(const QAction* item)
{
    return valuesForClass<VLGitRef>(item);
}
std::shared_ptr<VLGitBranch> branchValue(const QAction* item)
{
    return valueForClass<VLGitBranch>(item);
}
std::optional<QList<std::shared_ptr<VLGitBranch>>> branchesValue(const QAction* item)
{
    return valuesForClass<VLGitBranch>(item);
}
std::shared_ptr<VLGitTag> tagValue(const QAction* item)
{
    return valueForClass<VLGitTag>(item);
}
std::optional<QList<std::shared_ptr<VLGitTag>>> tagsValue(const QAction* item)
{
    return valuesForClass<VLGitTag>(item);
}
std::shared_ptr<VLGitRemote> remoteValue(const QAction* item)
{
    return valueForClass<VLGitRemote>(item);
}
std::optional<QList<std::shared_ptr<VLGitRemote>>> remotesValue(const QAction* item)
{
    return valuesForClass<VLGitRemote>(item);
}
std::shared_ptr<VLGitRemoteBranch> remoteBranchValue(const QAction* item)
{
    return valueForClass<VLGitRemoteBranch>(item);
}
std::optional<QList<std::shared_ptr<VLGitRemoteBranch>>> remoteBranchesValue(const QAction* item)
{
    return valuesForClass<VLGitRemoteBranch>(item);
}
std::shared_ptr<VLGitStash> stashValue(const QAction* item)
{
    return valueForClass<VLGitStash>(item);
}
std::optional<QList<std::shared_ptr<VLGitStash>>> stashesValue(const QAction* item)
{
    return valuesForClass<VLGitStash>(item);
}
std::shared_ptr<VLGitSubmodule> submoduleValue(const QAction* item)
{
    return valueForClass<VLGitSubmodule>(item);
}
std::optional<QList<std::shared_ptr<VLGitSubmodule>>> submodulesValue(const QAction* item)
{
    return valuesForClass<VLGitSubmodule>(item);
}

std::optional<QUrl> fileURL(const QAction* item)
{
    return KDRepresentedObject<QUrl>(item);
}
std::optional<QList<QUrl>> fileURLs(const QAction* item)
{
    return KDRepresentedObject<QList<QUrl>>(item);
}
std::optional<QString> filePathValue(const QAction* item)
{
    return KDRepresentedObject<QString>(item);
}
std::optional<QStringList> filePathsValue(const QAction* item)
{
    return KDRepresentedObject<QStringList>(item);
}
// Reads the same plain string as filePathValue and revisionValue; the stored value does not tell
// them apart, so the command must know which kind of item it handles.
std::optional<QString> appNameValue(const QAction* item)
{
    return KDRepresentedObject<QString>(item);
}
std::optional<QDateTime> dateValue(const QAction* item)
{
    return KDRepresentedObject<QDateTime>(item);
}
std::optional<QByteArray> patchDataValue(const QAction* item)
{
    return KDRepresentedObject<QByteArray>(item);
}

std::optional<qint64> contextLineValue(const QAction* item)
{
    const QVariant data = item ? item->data() : QVariant();
    // Only integer types count. toLongLong alone would turn the string "3" into 3 and unusable
    // data into 0, which would look like a real line.
    switch (data.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return data.toLongLong();
    default:
        return std::nullopt;
    }
}

namespace {

// Used for both writing and reading the dictionary, so the two sides cannot drift apart.
constexpr char RevisionKey[] = "revision";
constexpr char FilePathKey[] = "filePath";
constexpr char FilePathsKey[] = "filePaths";

} // namespace

// Empty fields are left out: a revision with one path gives two keys. With nothing set the result
// is still a dictionary, an empty one.
QVariant Payload::value() const
{
    QVariantMap dictionary;
    if (!revision.isEmpty())
        dictionary.insert(QString::fromLatin1(RevisionKey), revision);
    if (!filePath.isEmpty())
        dictionary.insert(QString::fromLatin1(FilePathKey), filePath);
    if (!filePaths.isEmpty())
        dictionary.insert(QString::fromLatin1(FilePathsKey), filePaths);
    return dictionary;
}

Payload payloadValue(const QAction* item)
{
    const QVariant data = item ? item->data() : QVariant();
    if (data.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariantMap dictionary = data.toMap();
    // The values fill Payload by position, so their order has to follow its field declarations. A
    // missing key yields an invalid QVariant, which converts to an empty string or list.
    return {dictionary.value(QString::fromLatin1(RevisionKey)).toString(),
            dictionary.value(QString::fromLatin1(FilePathKey)).toString(),
            dictionary.value(QString::fromLatin1(FilePathsKey)).toStringList()};
}

std::optional<QString> revisionValue(const QAction* item)
{
    if (const auto revision = KDRepresentedObject<QString>(item))
        return revision;
    // Reached when the item holds no string. Only a null name falls back to the commit hash; a ref
    // named "main" answers "main". An item that carries a Payload dictionary has to be read with
    // payloadValue.
    if (const auto ref = refValue(item))
        return ref->refName().isNull() ? ref->commitHash() : ref->refName();
    return std::nullopt;
}

std::optional<QStringList> revisionsValue(const QAction* item)
{
    if (const auto revisions = KDRepresentedObject<QStringList>(item))
        return revisions;
    // Unlike the single reader, this one answers hashes even for refs that have names.
    const auto refs = refsValue(item);
    if (!refs)
        return std::nullopt;
    QStringList hashes;
    for (const auto& ref : *refs) {
        // One ref without a hash rejects the whole selection, so a command never gets a shortened
        // list: of three refs with the second lacking a hash, the answer is nullopt, not two
        // hashes.
        if (ref->commitHash().isEmpty())
            return std::nullopt;
        hashes.append(ref->commitHash());
    }
    return hashes;
}

} // namespace VLMenuItem
