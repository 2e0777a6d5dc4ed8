/*
 * Swaps characters one for one, so the length of the text and the positions in it stay the same.
 */
#include "VLSingleLineText.h"

QString VLSingleLineText::fromText(const QString& text)
{
    QString line = text;
    for (QChar& character : line) {
        const char16_t code = character.unicode();
        if (code < 0x20)
            character = QChar(char16_t(0x2400 + code));
        else if (code == 0x7f)
            character = QChar(char16_t(0x2421));
    }
    return line;
}
