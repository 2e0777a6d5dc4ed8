#include "KDEnvironment.h"

#include <QDir>
#include <QStandardPaths>

bool KDIsDebugEnvironment()
{
#ifdef VELTO_DEBUG
    return true;
#else
    return false;
#endif
}

QString KDApplicationDataDirectory()
{
    // Looked up at every call so that a changed XDG_DATA_HOME takes effect.
    const QString path =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Velto");
    QDir().mkpath(path);
    return path;
}
