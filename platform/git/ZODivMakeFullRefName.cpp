/*
 * Builds full ref names by prefixing alone; an already full name gets a second prefix.
 */
#include "ZODivMakeFullRefName.h"

QString ZODivMakeFullRefName(const QString& refName, ZODivRefType type)
{
    switch (type) {
    case ZODivRefType::Tag:
        return QStringLiteral("refs/tags/") + refName;
    case ZODivRefType::RemoteBranch:
        return QStringLiteral("refs/remotes/") + refName;
    case ZODivRefType::Branch:
        break;
    }
    // Values outside the enum also end up here.
    return QStringLiteral("refs/heads/") + refName;
}
