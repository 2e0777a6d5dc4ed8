#pragma once

#include <QMap>
#include <QStringList>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivRepository;

// Refs by their full names ("refs/..."), whatever kind they are.
namespace ZODivRefCommands {

// Every ref of the repository in git's order (HEAD itself is none).
std::optional<QStringList> allRefNames(const ZODivRepository& repository, ErrorPtr* error);
// The object each ref under the prefix (such as "refs/pullrequests/") names, by full ref name.
std::optional<QMap<QString, QString>> objectHashesOfRefs(const ZODivRepository& repository,
                                                         const QString& prefix, ErrorPtr* error);
// Points the ref at the commit the revision names, creating it when needed.
bool createRef(const ZODivRepository& repository, const QString& fullRefName, const QString& revision,
               ErrorPtr* error);
// Deletes the refs in one transaction: all of them, or none when one cannot go.
bool deleteRefs(const ZODivRepository& repository, const QStringList& fullRefNames, ErrorPtr* error);
// The same, each ref only while it still names the object given (a full hash), so that a ref
// moved by someone else meanwhile stays; one that moved fails the whole transaction.
bool deleteRefs(const ZODivRepository& repository, const QMap<QString, QString>& oldObjectHashesByFullRefName,
                ErrorPtr* error);
// A name under "refs/" that git accepts.
bool isValidFullRefName(const QString& fullRefName);

} // namespace ZODivRefCommands
