/*
 * Gives the last value of a configuration key, or an empty string.
 */
#include "ZODivRemote.h"

QString ZODivRemote::lastConfigValue(const QString& key) const
{
    const QStringList values = config.value(key);
    return values.isEmpty() ? QString() : values.last();
}
