#pragma once

#include "ZODivGPGSignature.h"
#include "ZODivTag.h"

#include <QList>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivRepository;

// The tag commands. Tags are always named by their full ref name "refs/tags/<name>", so a branch
// of the same name is never taken for one. Errors are of ZODivErrorDomain.
namespace ZODivTagCommands {

// Every tag in ref-name order.
std::optional<QList<ZODivTag>> allTags(const ZODivRepository& repository, ErrorPtr* error);
// The tag of that short name; UnknownRevision when there is none.
std::optional<ZODivTag> tagWithName(const ZODivRepository& repository, const QString& name, ErrorPtr* error);

struct CreateOptions {
    // Annotated when not empty; a signed tag needs one.
    QString message;
    bool signs = false;
    // The key a signed tag is made with; required when signing (InvalidArgument otherwise), so
    // that a key that cannot be found never silently becomes git's default key.
    QString gpgKeyFingerprint;
};
// Creates the tag at the revision (a full ref name or a commit hash) and answers it; a tag of that
// name already there makes it fail. The name must be a valid ref name.
std::optional<ZODivTag> createTag(const ZODivRepository& repository, const QString& name, const QString& revision,
                                  const CreateOptions& options, ErrorPtr* error);
// Deletes the tags in one transaction, each only while it still names the object it named
// (its tag object, or its commit for a lightweight tag): either all go or none.
bool deleteTags(const ZODivRepository& repository, const QList<ZODivTag>& tags, ErrorPtr* error);
// Points a new tag back at the object it named (a kept tag object, so a signed tag comes back
// signed); fails when a tag of that name exists or the object is gone.
bool restoreTag(const ZODivRepository& repository, const ZODivTag& tag, ErrorPtr* error);
// Whether the object (a tag object or a commit) is still in the repository.
bool hasObject(const ZODivRepository& repository, const QString& objectHash);
// Checks the tag's signature with the configured GPG program. A bad signature or an unknown key
// is a result, not an error: its status says so. Status 'N' for a tag without signature.
std::optional<ZODivGPGSignature> verifyTag(const ZODivRepository& repository, const QString& name,
                                           ErrorPtr* error);
// What GPG's status lines ("[GNUPG:] GOODSIG ...", as `verify-tag --raw` writes them) say.
ZODivGPGSignature signatureFromStatusLines(const QByteArray& statusLines);

} // namespace ZODivTagCommands
