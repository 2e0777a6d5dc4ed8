/*
 * Shortens and checks object hashes by their text alone, without asking git whether such an object
 * exists.
 */
#include "ZODivHash.h"

#include <algorithm>

QString ZODivShortenHash(const QString& hash)
{
    return hash.left(7);
}

bool ZODivValidateCommitHash(const QString& hash)
{
    // Lengths in between are refused too: 41 valid digits are no full hash.
    if (hash.size() != 40 && hash.size() != 64)
        return false;
    return std::all_of(hash.cbegin(), hash.cend(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

bool ZODivIsHashPrefix(const QString& text)
{
    if (text.size() < 4 || text.size() > 64)
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
}
