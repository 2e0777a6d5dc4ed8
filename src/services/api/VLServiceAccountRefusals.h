#pragma once

#include "ObjectID.h"

#include <QString>

// What the service said when it last refused an account's credentials ("Bad credentials", "Token
// was revoked…"), for the warning that the account was refused. In memory only: it is written by
// the operation that marks the account, before that save is announced, and read on any thread.
class VLServiceAccountRefusals {
public:
    // An empty message forgets the last one: a refusal without words must not show older words.
    static void setServiceMessage(const ObjectID& serviceAccountID, const QString& message);
    static QString serviceMessage(const ObjectID& serviceAccountID);
};
