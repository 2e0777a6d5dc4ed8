#include "VLLog.h"

#include "UserDefaults.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(defaultLog, "velto.default")
Q_LOGGING_CATEGORY(actionLog, "velto.action")
Q_LOGGING_CATEGORY(operationLog, "velto.operation")

const QLoggingCategory& loggingCategory(VLLog::Category category)
{
    switch (category) {
    case VLLog::Category::Action:
        return actionLog();
    case VLLog::Category::Operation:
        return operationLog();
    case VLLog::Category::Default:
        break;
    }
    return defaultLog();
}

void signpost(VLLog::Category category, const char* phase, const QString& name, quintptr identifier,
              const QString& message)
{
    if (!VLLog::isDetailedLoggingEnabled())
        return;
    qCInfo(loggingCategory(category)).noquote()
        << QStringLiteral("%1 \"%2\" [0x%3] %4")
               .arg(QLatin1String(phase), name, QString::number(identifier, 16), message);
}

} // namespace

bool VLLog::isDetailedLoggingEnabled()
{
    return UserDefaults::standardUserDefaults().boolForKey(VLUserDefaultsDetailedLoggingEnabled);
}

void VLLog::write(Category category, const QString& message)
{
    if (!isDetailedLoggingEnabled())
        return;
    qCInfo(loggingCategory(category)).noquote() << message;
}

void VLLog::signpostBegin(Category category, const QString& name, quintptr identifier, const QString& message)
{
    signpost(category, "begin", name, identifier, message);
}

void VLLog::signpostEnd(Category category, const QString& name, quintptr identifier, const QString& message)
{
    signpost(category, "end", name, identifier, message);
}
