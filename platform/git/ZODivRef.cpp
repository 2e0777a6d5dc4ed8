#include "ZODivRef.h"

#include <QList>
#include <QStringView>
#include <algorithm>

namespace {

bool isForbiddenCharacter(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f || QStringView(u" ~^:?*[\\").contains(c);
}

bool isValidComponent(QStringView component)
{
    return !component.isEmpty() && !component.startsWith(u'.') && !component.endsWith(u".lock");
}

} // namespace

bool ZODivRef::isValidRefName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String("@") || name.startsWith(u'-') || name.endsWith(u'.'))
        return false;
    if (name.contains(QLatin1String("..")) || name.contains(QLatin1String("@{")))
        return false;
    if (std::any_of(name.cbegin(), name.cend(), isForbiddenCharacter))
        return false;
    // An empty component covers a leading or trailing "/" and "//".
    for (const QStringView component : QStringView(name).split(u'/')) {
        if (!isValidComponent(component))
            return false;
    }
    return true;
}

bool ZODivRef::isObjectName(QByteArrayView text)
{
    if (text.size() != 40 && text.size() != 64)
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}
