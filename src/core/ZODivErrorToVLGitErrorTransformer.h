#pragma once

#include "Error.h"

#include <QHash>
#include <QVariantMap>

// Maps errors of the Git layer (ZODivErrorDomain) into "VLGitErrorDomain", carrying over the
// known user-info keys and the command's own message. A refusal Velto makes itself, before any git
// runs, becomes an error of "VLApplicationErrorDomain" instead. Stateless; usable from any thread.
class ZODivErrorToVLGitErrorTransformer {
public:
    // Git-layer code to Git-domain code; codes not in the map become 1.
    static const QHash<int, int>& errorCodeMappings();
    // The entries under the known Git-layer keys, renamed to the Git domain's keys.
    static QVariantMap mappedUserInfoForGitUserInfo(const QVariantMap& gitUserInfo);

    // Null for a null error or one of another domain.
    ErrorPtr transformedValue(const ErrorPtr& value) const;
};
