#pragma once

#include "ManagedObject.h"

#include <QAction>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <memory>
#include <optional>

class QObject;
class VLBookmark;
class VLGitBranch;
class VLGitCloneActivity;
class VLGitRef;
class VLGitRemote;
class VLGitRemoteBranch;
class VLGitStash;
class VLGitSubmodule;
class VLGitTag;
class VLServiceAccount;

using VLMenuItemRecords = QList<std::shared_ptr<ManagedObject>>;

// Menu items that carry what their command acts on. A record travels as a
// std::shared_ptr<ManagedObject>, several as VLMenuItemRecords; commands read them back by class
// and fall back to their view's selection when an accessor answers nothing.
namespace VLMenuItem {

void setRecord(QAction* item, const std::shared_ptr<ManagedObject>& record);
void setRecords(QAction* item, const VLMenuItemRecords& records);

// The represented record when it is of class T (or derives from it).
template <class T> std::shared_ptr<T> valueForClass(const QAction* item)
{
    const QVariant data = item ? item->data() : QVariant();
    if (data.metaType() != QMetaType::fromType<std::shared_ptr<ManagedObject>>())
        return nullptr;
    return std::dynamic_pointer_cast<T>(data.value<std::shared_ptr<ManagedObject>>());
}

// The represented records when every one is of class T; an empty list stays empty.
template <class T> std::optional<QList<std::shared_ptr<T>>> valuesForClass(const QAction* item)
{
    const QVariant data = item ? item->data() : QVariant();
    if (data.metaType() != QMetaType::fromType<VLMenuItemRecords>())
        return std::nullopt;
    QList<std::shared_ptr<T>> values;
    for (const auto& record : data.value<VLMenuItemRecords>()) {
        auto value = std::dynamic_pointer_cast<T>(record);
        if (!value)
            return std::nullopt;
        values.append(std::move(value));
    }
    return values;
}

// A disabled item without action.
QAction* nullItemWithTitle(const QString& title, QObject* parent);
// "<remote> (<account user>/<service repository>)", disabled, for the pull-request lists.
QAction* pullRequestRemoteHeaderItemWithRemote(const std::shared_ptr<VLGitRemote>& remote, QObject* parent);

std::shared_ptr<VLGitCloneActivity> cloneActivityValue(const QAction* item);
std::optional<QList<std::shared_ptr<VLGitCloneActivity>>> cloneActivityValues(const QAction* item);
std::shared_ptr<VLBookmark> bookmarkValue(const QAction* item);
std::optional<QList<std::shared_ptr<VLBookmark>>> bookmarkValues(const QAction* item);
std::shared_ptr<VLServiceAccount> serviceAccountValue(const QAction* item);
std::optional<QList<std::shared_ptr<VLServiceAccount>>> serviceAccountValues(const QAction* item);
std::shared_ptr<VLGitRef> refValue(const QAction* item);
std::optional<QList<std::shared_ptr<VLGitRef>>> refsValue(const QAction* item);
std::shared_ptr<VLGitBranch> branchValue(const QAction* item);
std::optional<QList<std::shared_ptr<VLGitBranch>>> branchesValue(const QAction* item);
std::shared_ptr<VLGitTag> tagValue(const QAction* item);
std::optional<QList<std::shared_ptr<VLGitTag>>> tagsValue(const QAction* item);
std::shared_ptr<VLGitRemote> remoteValue(const QAction* item);
std::optional<QList<std::shared_ptr<VLGitRemote>>> remotesValue(const QAction* item);
std::shared_ptr<VLGitRemoteBranch> remoteBranchValue(const QAction* item);
std::optional<QList<std::shared_ptr<VLGitRemoteBranch>>> remoteBranchesValue(const QAction* item);
std::shared_ptr<VLGitStash> stashValue(const QAction* item);
std::optional<QList<std::shared_ptr<VLGitStash>>> stashesValue(const QAction* item);
std::shared_ptr<VLGitSubmodule> submoduleValue(const QAction* item);
std::optional<QList<std::shared_ptr<VLGitSubmodule>>> submodulesValue(const QAction* item);

std::optional<QUrl> fileURL(const QAction* item);
std::optional<QList<QUrl>> fileURLs(const QAction* item);
std::optional<QString> filePathValue(const QAction* item);
std::optional<QStringList> filePathsValue(const QAction* item);
std::optional<QString> appNameValue(const QAction* item);
std::optional<qint64> contextLineValue(const QAction* item);
std::optional<QDateTime> dateValue(const QAction* item);
std::optional<QByteArray> patchDataValue(const QAction* item);

// What an item about a revision or files of it carries, as a dictionary: "revision", and
// "filePath" for one file or "filePaths" for several. A key that is missing reads as empty.
struct Payload {
    QString revision;
    QString filePath;
    QStringList filePaths;

    // The dictionary with the keys that are set.
    QVariant value() const;
};
// Empty when the item carries no dictionary.
Payload payloadValue(const QAction* item);

// A string as it is; a ref's name, or its commit hash when it has no name.
std::optional<QString> revisionValue(const QAction* item);
// Strings as they are; the commit hashes of refs, only when every ref has one.
std::optional<QStringList> revisionsValue(const QAction* item);

} // namespace VLMenuItem
