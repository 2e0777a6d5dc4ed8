/*
 * Checks ref names against git's naming rules and recognizes full object names, on the text alone
 * without running git. refNameFault tries the rules in order and words the first one broken;
 * isValidRefName asks it and looks for an empty answer, so the two cannot disagree.
 */
#include "ZODivRef.h"

#include <QCoreApplication>
#include <QList>
#include <QStringView>
#include <algorithm>

namespace {

// Control characters, DEL and the characters git gives a meaning in revisions or patterns. Letters
// outside ASCII pass.
bool isForbiddenCharacter(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f || QStringView(u" ~^:?*[\\").contains(c);
}

QString text(const char* source)
{
    return QCoreApplication::translate("ZODivRef", source);
}

} // namespace

bool ZODivRef::isValidRefName(const QString& name)
{
    return refNameFault(name).isEmpty();
}

QString ZODivRef::refNameFault(const QString& name)
{
    if (name.isEmpty())
        return text("A name cannot be empty.");
    if (name == QLatin1String("@"))
        return text("\u201c@\u201d alone is Git\u2019s name for HEAD.");
    // Only the start of the whole name counts: "topic/-x" passes.
    if (name.startsWith(u'-'))
        return text("A name cannot begin with \u201c-\u201d.");
    if (name.endsWith(u'.'))
        return text("A name cannot end with \u201c.\u201d.");
    for (const char* sequence : {"..", "@{"}) {
        if (name.contains(QLatin1String(sequence)))
            return text("A name cannot hold \u201c%1\u201d.").arg(QLatin1String(sequence));
    }
    const auto forbidden = std::find_if(name.cbegin(), name.cend(), isForbiddenCharacter);
    if (forbidden != name.cend()) {
        // Spaces and control characters get sentences of their own, since quoting them would show
        // nothing readable.
        if (*forbidden == u' ')
            return text("A name cannot hold spaces.");
        if (forbidden->unicode() < 0x20 || forbidden->unicode() == 0x7f)
            return text("A name cannot hold control characters.");
        return text("A name cannot hold \u201c%1\u201d.").arg(*forbidden);
    }
    // An empty part covers a leading or trailing "/" and "//".
    for (const QStringView part : QStringView(name).split(u'/')) {
        if (part.isEmpty())
            return text("A name cannot begin or end with \u201c/\u201d, nor hold \u201c//\u201d.");
        if (part.startsWith(u'.'))
            return text("No part of a name between \u201c/\u201d can begin with \u201c.\u201d.");
        if (part.endsWith(u".lock"))
            return text("No part of a name between \u201c/\u201d can end with \u201c.lock\u201d.");
    }
    return {};
}

bool ZODivRef::isObjectName(QByteArrayView text)
{
    // Abbreviated hashes fail here by their length.
    if (text.size() != 40 && text.size() != 64)
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}
