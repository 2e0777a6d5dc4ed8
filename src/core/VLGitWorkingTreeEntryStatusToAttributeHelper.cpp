/*
 * Answers which attributes a pair of statuses has by looking them up in a JSON resource instead of
 * deciding in code. The resource is parsed once, on first use, into one hash per kind of entry,
 * each mapping a status pair to a bit mask. Later calls pick the hash by file mode and the mask by
 * the two short status strings.
 */
#include "VLGitWorkingTreeEntryStatusToAttributeHelper.h"

#include "Assert.h"
#include "VLGitHelpers.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The position of a name is its bit number: isDeleted at index 1 becomes 2, canBeStaged at index 7
// becomes 128. The order must agree with the attribute constants that callers test against the
// mask.
constexpr const char* attributeNames[] = {
    "isAdded",   "isDeleted",   "isModified",    "isTracked",    "isUntracked",    "isUnmerged",
    "isIgnored", "canBeStaged", "canBeUnstaged", "canBeDeleted", "canBeUntracked", "canBeReverted",
};
constexpr char resourcePath[] = ":/VLGitWorkingTreeEntryStatusToAttributesMap.json";

// The numbers index sectionNames in parsedMap(), so both have to keep the same order.
enum Section { FileSection, DirectorySection, SubmoduleSection, SectionCount };

struct AttributeMap {
    QHash<QString, unsigned> sections[SectionCount];
};

AttributeMap parsedMap(const QByteArray& json)
{
    AttributeMap map;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Also covers a resource that could not be opened, which arrives here as empty data.
    VL_ASSERT(document.isObject(), QStringLiteral("Unable to parse status attribute map at URL %1: %2")
                                       .arg(QString::fromLatin1(resourcePath), parseError.errorString()));
    const QJsonObject root = document.object();
    const char* sectionNames[SectionCount] = {"file", "directory", "submodule"};
    for (int section = 0; section < SectionCount; ++section) {
        // A section absent from the JSON yields an empty object and so an empty hash.
        const QJsonObject statuses = root.value(QLatin1String(sectionNames[section])).toObject();
        for (auto status = statuses.begin(); status != statuses.end(); ++status) {
            const QJsonObject attributes = status.value().toObject();
            unsigned bits = 0;
            for (unsigned bit = 0; bit < std::size(attributeNames); ++bit) {
                const QJsonValue value = attributes.value(QLatin1String(attributeNames[bit]));
                // Accepts true as well as a non-zero number; a missing name counts as false.
                if (value.toBool() || value.toDouble() != 0)
                    bits |= 1u << bit;
            }
            map.sections[section].insert(status.key(), bits);
        }
    }
    return map;
}

const AttributeMap& statusToAttributeMap()
{
    // A static local is initialised once even when several threads arrive together, and is only
    // read afterwards.
    static const AttributeMap map = [] {
        QFile file(QString::fromLatin1(resourcePath));
        return parsedMap(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }();
    return map;
}

} // namespace

unsigned VLGitWorkingTreeEntryStatusToAttributeHelper::attributesForStatus(VLGitFileStatus leftStatus,
                                                                           VLGitFileStatus rightStatus,
                                                                           VLGitFileMode fileMode)
{
    const Section section = fileMode == VLGitFileMode::Submodule   ? SubmoduleSection
                            : fileMode == VLGitFileMode::Directory ? DirectorySection
                                                                   : FileSection;
    // Left comes first, so swapping the two statuses asks for a different key.
    const QString key = VLGitHelpers::shortStringRepresentationForFileStatus(leftStatus) +
                        VLGitHelpers::shortStringRepresentationForFileStatus(rightStatus);
    // A pair the map does not list gives 0, which makes every attribute false.
    return statusToAttributeMap().sections[section].value(key, 0);
}

bool VLGitWorkingTreeEntryStatusToAttributeHelper::boolForAttribute(const QString& attribute,
                                                                    VLGitFileStatus leftStatus,
                                                                    VLGitFileStatus rightStatus,
                                                                    VLGitFileMode fileMode)
{
    for (unsigned bit = 0; bit < std::size(attributeNames); ++bit) {
        if (attribute == QLatin1String(attributeNames[bit]))
            return (attributesForStatus(leftStatus, rightStatus, fileMode) & (1u << bit)) != 0;
    }
    // An unknown attribute name is answered like an attribute that is not set.
    return false;
}
