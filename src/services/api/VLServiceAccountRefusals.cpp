/*
 * Keeps one refusal message per account in a table shared by the whole process; writer and reader
 * take the same mutex.
 */
#include "VLServiceAccountRefusals.h"

#include <QHash>
#include <mutex>

namespace {

std::mutex& refusalsMutex()
{
    static std::mutex mutex;
    return mutex;
}

QHash<ObjectID, QString>& messagesByAccount()
{
    static QHash<ObjectID, QString> messages;
    return messages;
}

} // namespace

void VLServiceAccountRefusals::setServiceMessage(const ObjectID& serviceAccountID, const QString& message)
{
    const std::lock_guard lock(refusalsMutex());
    if (message.isEmpty())
        messagesByAccount().remove(serviceAccountID);
    else
        messagesByAccount().insert(serviceAccountID, message);
}

QString VLServiceAccountRefusals::serviceMessage(const ObjectID& serviceAccountID)
{
    const std::lock_guard lock(refusalsMutex());
    // The copy is made under the lock; an account with no entry gives an empty string.
    return messagesByAccount().value(serviceAccountID);
}
