/*
 * Turns a bookmark tree into a property list and reads one back as descriptions. Writing and
 * reading both recurse: a folder's dictionary holds the list of its children's dictionaries under
 * "children". Writing takes live bookmarks, while reading builds only VLBookmarkDescription values
 * and touches no store. The keys below are shared by both directions, so renaming one makes
 * existing files lose that value on reading.
 */
#include "VLBookmarkSerialization.h"

#include "Assert.h"
#include "PropertyList.h"
#include "VLBookmark.h"
#include "VLGitRepository.h"

namespace {

const QString TypeKey = QStringLiteral("type");
const QString NameKey = QStringLiteral("name");
const QString ExpandedKey = QStringLiteral("expanded");
const QString ChildrenKey = QStringLiteral("children");
const QString ValidKey = QStringLiteral("valid");
const QString LastOpenedDateKey = QStringLiteral("lastOpenedDate");
const QString FileURLKey = QStringLiteral("fileURL");
const QString RepositoryIdentifierKey = QStringLiteral("repositoryIdentifier");

QVariantMap dictionaryForBookmark(const VLBookmark& bookmark)
{
    QVariantMap dictionary;
    // A bookmark that is neither a folder nor a repository bookmark gives an empty dictionary,
    // which the caller still appends, so the list keeps one entry for each bookmark.
    if (!bookmark.isBookmarkFolder() && !bookmark.isBookmark())
        return dictionary;
    dictionary.insert(TypeKey, int(bookmark.type()));
    if (!bookmark.name().isEmpty())
        dictionary.insert(NameKey, bookmark.name());
    if (bookmark.isBookmarkFolder()) {
        // Written as false for each folder below the root, whatever its state; the reader does not
        // use this key.
        dictionary.insert(ExpandedKey, false);
        dictionary.insert(ChildrenKey, VLBookmarkSerialization::dictionaryRepresentationForBookmarks(
                                           bookmark.childBookmarks()));
        return dictionary;
    }
    const auto repository = bookmark.repository();
    // A bookmark without a repository is still written, with false here and a zero date below.
    dictionary.insert(ValidKey, repository && repository->isValid());
    const auto lastOpened = repository ? repository->lastOpenedDate() : QDateTime();
    // Seconds since 1970 with the milliseconds as a fraction: 1500 ms becomes 1.5. Dividing by
    // 1000 as an integer would lose the fraction. No date gives 0.0.
    dictionary.insert(LastOpenedDateKey,
                      lastOpened.isValid() ? lastOpened.toMSecsSinceEpoch() / 1000.0 : 0.0);
    // The URL and the identifier are left out when there is none, and stringEntry later reads a
    // missing key as an empty string.
    if (repository && repository->fileURL().isValid())
        dictionary.insert(FileURLKey, repository->fileURL().toString(QUrl::FullyEncoded));
    if (repository && !repository->uuid().isEmpty())
        dictionary.insert(RepositoryIdentifierKey, repository->uuid());
    return dictionary;
}

// A value of the wrong property-list type counts as absent.
QString stringEntry(const QVariantMap& entry, const QString& key)
{
    const auto value = entry.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

ErrorPtr malformedError(const QString& reason)
{
    // Uses the property list's own error domain, so a file of the wrong shape is reported in the
    // same terms as a malformed property list.
    return Error::make(QString::fromLatin1(PropertyListErrorDomain), int(PropertyListErrorCode::Malformed),
                       {{ErrorFailureReasonKey, reason}});
}

} // namespace

namespace VLBookmarkSerialization {

QByteArray dataWithRootBookmark(const std::shared_ptr<VLBookmark>& rootBookmark, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(rootBookmark, "rootBookmark");
    // The top entry has fixed values; only the children come from the given bookmark.
    const QVariantMap root{
        {TypeKey, 3},
        {NameKey, QStringLiteral("Repositories")},
        {ExpandedKey, true},
        {ChildrenKey, dictionaryRepresentationForBookmarks(rootBookmark->childBookmarks())}};
    return PropertyList::serialize(root, error);
}

QVariantList dictionaryRepresentationForBookmarks(const QList<std::shared_ptr<VLBookmark>>& bookmarks)
{
    QVariantList result;
    // Calls back into this function for each folder through dictionaryForBookmark, and keeps the
    // order of the bookmarks.
    for (const auto& bookmark : bookmarks)
        result.append(dictionaryForBookmark(*bookmark));
    return result;
}

std::optional<VLBookmarkDescription> rootBookmarkDescriptionWithData(const QByteArray& data, ErrorPtr* error)
{
    const auto value = PropertyList::deserialize(data, error);
    if (!value)
        return std::nullopt;
    if (value->typeId() != QMetaType::QVariantMap) {
        setError(error,
                 malformedError(QStringLiteral("The bookmarks backup does not describe a bookmark tree.")));
        return std::nullopt;
    }
    // Only the children are taken from the top level. Its type and name are not checked, and a
    // dictionary without children gives an empty root rather than an error.
    auto root = VLBookmarkDescription::rootBookmarkDescription();
    root.setChildren(bookmarkDescriptionsWithBookmarkDictionaryRepresentations(
        value->toMap().value(ChildrenKey).toList()));
    return root;
}

QList<VLBookmarkDescription>
bookmarkDescriptionsWithBookmarkDictionaryRepresentations(const QVariantList& entries)
{
    QList<VLBookmarkDescription> result;
    for (const auto& value : entries) {
        if (value.typeId() != QMetaType::QVariantMap)
            continue;
        const auto entry = value.toMap();
        const auto typeValue = entry.value(TypeKey);
        // Int is accepted besides LongLong because dictionaryForBookmark stores the type as an
        // int, while the type may also arrive as a 64-bit integer. A type held as text, such as
        // "1", counts as 0.
        const bool isInteger =
            typeValue.typeId() == QMetaType::LongLong || typeValue.typeId() == QMetaType::Int;
        // A second root, which only a hand-made or damaged file holds: the tree has one root, so
        // its members take its place rather than vanishing with it.
        if (isInteger && typeValue.toInt() == int(VLBookmarkType::Root)) {
            // The members are spliced in at this place: valid entries A, root(B, C), D become A,
            // B, C, D.
            const auto children = entry.value(ChildrenKey);
            if (children.typeId() == QMetaType::QVariantList)
                result.append(bookmarkDescriptionsWithBookmarkDictionaryRepresentations(children.toList()));
            continue;
        }
        auto description =
            VLBookmarkDescription::bookmarkDescriptionWithType(isInteger ? typeValue.toInt() : 0);
        // The children are read and filtered before the folder itself is validated, so a folder
        // refused below takes even its valid children with it.
        if (description.type() == 1) {
            description.setTitle(stringEntry(entry, NameKey));
            const auto children = entry.value(ChildrenKey);
            if (children.typeId() == QMetaType::QVariantList)
                description.setChildren(
                    bookmarkDescriptionsWithBookmarkDictionaryRepresentations(children.toList()));
        } else if (description.type() == 2) {
            description.setTitle(stringEntry(entry, NameKey));
            description.setRepositoryIdentifier(stringEntry(entry, RepositoryIdentifierKey));
            const auto fileURL = stringEntry(entry, FileURLKey);
            // Strict parsing leaves a malformed URL invalid instead of correcting it, and suits
            // the fully encoded form written above.
            if (!fileURL.isEmpty())
                description.setRepositoryURL(QUrl(fileURL, QUrl::StrictMode));
        }
        // The one filter for folders, bookmarks and unknown types alike; a refused entry is
        // skipped without an error and its siblings are still read.
        if (description.validate())
            result.append(description);
    }
    return result;
}

} // namespace VLBookmarkSerialization
