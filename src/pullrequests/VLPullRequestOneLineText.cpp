/*
 * Replaces characters one for one, so the length stays and "a\r\nb" gets two spaces.
 */
#include "VLPullRequestOneLineText.h"

QString VLPullRequestOneLineText(QString text)
{
    // U+2028 and U+2029 break lines too, but Unicode does not class them as control characters, so
    // they are named here.
    for (QChar& character : text)
        if (character.category() == QChar::Other_Control || character == QChar(0x2028) ||
            character == QChar(0x2029))
            character = QLatin1Char(' ');
    return text;
}
