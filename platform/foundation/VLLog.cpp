/*
 * Sends one-line messages and begin/end interval lines to three Qt logging categories. Each
 * writing call first asks the shared user defaults whether detailed logging is on, and returns
 * before any formatting when it is off. Text that gets through has its control characters escaped
 * and goes out by qCInfo, so Qt's own category rules can still hold a line back.
 */
#include "VLLog.h"

#include "UserDefaults.h"

#include <QLoggingCategory>

#include <algorithm>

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

// One message is one line: a control character from outside (a newline in a folder's name) could
// otherwise forge log lines or terminal escapes.
QString escapedControlCharacters(const QString& text)
{
    // Covers U+0000 to U+001F, DEL and U+0080 to U+009F. Newline, return and tab get their short
    // escapes, the rest two hex digits: U+001B becomes \x1b.
    const auto isControl = [](QChar c) { return c < QChar(0x20) || (c >= QChar(0x7f) && c <= QChar(0x9f)); };
    if (std::none_of(text.cbegin(), text.cend(), isControl))
        return text;
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (!isControl(c))
            escaped.append(c);
        else if (c == QLatin1Char('\n'))
            escaped.append(QLatin1String("\\n"));
        else if (c == QLatin1Char('\r'))
            escaped.append(QLatin1String("\\r"));
        else if (c == QLatin1Char('\t'))
            escaped.append(QLatin1String("\\t"));
        else
            escaped.append(QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')));
    }
    return escaped;
}

void signpost(VLLog::Category category, const char* phase, const QString& name, quintptr identifier,
              const QString& message)
{
    if (!VLLog::isDetailedLoggingEnabled())
        return;
    // All four texts go into one arg call, which fills the placeholders in a single pass: a "%4"
    // inside a name stays as it is. Without noquote, QDebug would quote and escape the finished
    // line again. Identifier 255 prints as [0xff].
    qCInfo(loggingCategory(category)).noquote()
        << QStringLiteral("%1 \"%2\" [0x%3] %4")
               .arg(QLatin1String(phase), escapedControlCharacters(name), QString::number(identifier, 16),
                    escapedControlCharacters(message));
}

} // namespace

bool VLLog::isDetailedLoggingEnabled()
{
    // Asked at every enqueue: the key is made once.
    static const QString key = QString::fromLatin1(VLUserDefaultsDetailedLoggingEnabled);
    return UserDefaults::standardUserDefaults().boolForKey(key);
}

void VLLog::write(Category category, const QString& message)
{
    if (!isDetailedLoggingEnabled())
        return;
    qCInfo(loggingCategory(category)).noquote() << escapedControlCharacters(message);
}

void VLLog::signpostBegin(Category category, const QString& name, quintptr identifier, const QString& message)
{
    signpost(category, "begin", name, identifier, message);
}

void VLLog::signpostEnd(Category category, const QString& name, quintptr identifier, const QString& message)
{
    signpost(category, "end", name, identifier, message);
}
