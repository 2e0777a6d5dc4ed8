/*
 * Parses refspecs, writes them back as text, maps ref names through them and checks them against
 * git's rules for a remote's configuration. Parsing is lenient: refSpecFromString() looks at the
 * shape alone, while isValidRefSpec() starts from its result and then applies stricter rules for
 * names and patterns, which differ between fetch and push. A refspec that parses may therefore
 * still be one that git refuses.
 */
#include "ZODivRefSpec.h"

#include "ZODivRef.h"

#include <QStringList>

namespace {

// An empty side passes, so ":topic" and "main:" both parse.
bool isAcceptableSide(const QString& side)
{
    if (side.startsWith(u'-'))
        return false;
    for (const QChar character : side) {
        if (character.isSpace() || character.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// A ref name, or with `isPattern` a ref pattern: one "*" standing for a part of a name.
bool isValidRefSide(const QString& side, bool isPattern)
{
    const qsizetype stars = side.count(u'*');
    if (stars > (isPattern ? 1 : 0))
        return false;
    return ZODivRef::isValidRefName(QString(side).replace(u'*', u'x'));
}

// git's own reading of a refspec: a pattern on one side needs one on the other, and a fetch
// refspec's pattern needs a destination; a push's source may be any revision unless a pattern.
bool isValidRefSpec(const QString& string, bool isFetch)
{
    if (!isFetch && (string == QLatin1String(":") || string == QLatin1String("+:")))
        return true; // push the branches both sides have
    const std::optional<ZODivRefSpec> refSpec = ZODivRefSpec::refSpecFromString(string);
    if (!refSpec)
        return false;
    // A negative refspec ("^refs/heads/wip*") leaves out the refs it names.
    if (string.startsWith(u'^'))
        return !string.contains(u':') && isValidRefSide(string.mid(1), true);
    // Taken from the text, since the parsed destination is empty for both "main:" and "main".
    const bool hasDestination = string.contains(u':');
    const QString source = refSpec->localRefName();
    const QString destination = refSpec->remoteRefName();
    const bool isPattern = source.contains(u'*');
    if (hasDestination ? isPattern != destination.contains(u'*') : isPattern && isFetch)
        return false;
    if (isFetch) {
        const bool sourceIsValid = source.isEmpty() || ZODivRef::isObjectName(source.toLatin1()) ||
                                   isValidRefSide(source, isPattern);
        return sourceIsValid && (destination.isEmpty() || isValidRefSide(destination, isPattern));
    }
    // A push source that is no pattern goes unchecked when a destination follows, so
    // "HEAD~2:refs/heads/topic" passes. Without a destination the source has to name the remote's
    // ref as well, so it must be a ref name.
    if (isPattern && !isValidRefSide(source, true))
        return false;
    if (!hasDestination)
        return isValidRefSide(source, isPattern);
    return !destination.isEmpty() && isValidRefSide(destination, isPattern);
}

} // namespace

std::optional<ZODivRefSpec> ZODivRefSpec::refSpecFromString(const QString& string)
{
    ZODivRefSpec refSpec;
    QString text = string;
    if (text.startsWith(u'+')) {
        refSpec.m_isForced = true;
        text.remove(0, 1);
    }
    const QStringList sides = text.split(u':');
    if (text.isEmpty() || sides.size() > 2 || !isAcceptableSide(sides.first()) ||
        (sides.size() == 2 && !isAcceptableSide(sides.last())))
        return std::nullopt;
    refSpec.m_localRefName = sides.first();
    if (sides.size() == 2) {
        // Kept apart from the name, so that stringValue() gives "main:" back with its colon.
        refSpec.m_hasDestination = true;
        refSpec.m_remoteRefName = sides.last();
    }
    return refSpec;
}

bool ZODivRefSpec::isValidFetchRefSpec(const QString& string)
{
    return isValidRefSpec(string, true);
}

bool ZODivRefSpec::isValidPushRefSpec(const QString& string)
{
    return isValidRefSpec(string, false);
}

ZODivRefSpec ZODivRefSpec::refSpecWithLocalRefName(const QString& localRefName, const QString& remoteRefName)
{
    ZODivRefSpec refSpec;
    refSpec.m_localRefName = localRefName;
    refSpec.m_remoteRefName = remoteRefName;
    refSpec.m_hasDestination = true;
    return refSpec;
}

QString ZODivRefSpec::stringValue() const
{
    QString text = m_isForced ? QStringLiteral("+") : QString();
    text += m_localRefName;
    if (m_hasDestination)
        text += u':' + m_remoteRefName;
    return text;
}

std::optional<QString> ZODivRefSpec::destinationForSourceRefName(const QString& refName) const
{
    if (!m_hasDestination || m_remoteRefName.isEmpty())
        return std::nullopt;
    const qsizetype star = m_localRefName.indexOf(u'*');
    if (star < 0)
        return refName == m_localRefName ? std::optional<QString>(m_remoteRefName) : std::nullopt;
    const QString prefix = m_localRefName.left(star);
    const QString suffix = m_localRefName.mid(star + 1);
    if (refName.size() < prefix.size() + suffix.size() || !refName.startsWith(prefix) ||
        !refName.endsWith(suffix))
        return std::nullopt;
    const QString matched = refName.mid(prefix.size(), refName.size() - prefix.size() - suffix.size());
    QString destination = m_remoteRefName;
    const qsizetype destinationStar = destination.indexOf(u'*');
    if (destinationStar < 0)
        return std::nullopt;
    return destination.replace(destinationStar, 1, matched);
}
