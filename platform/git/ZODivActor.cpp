/*
 * Turns a name and e-mail into an identifying key or display text.
 */
#include "ZODivActor.h"

QString ZODivActor::identifier() const
{
    return email.isEmpty() ? name : email.toLower();
}

QString ZODivActor::displayNameWithName(const QString& name, const QString& email)
{
    if (email.isEmpty())
        return name;
    if (name.isEmpty())
        return QStringLiteral("<%1>").arg(email);
    // One two-argument call, so a "%2" inside the name stays literal.
    return QStringLiteral("%1 <%2>").arg(name, email);
}
