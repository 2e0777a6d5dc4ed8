#pragma once

#include <QByteArrayView>
#include <QString>

// What git and the programs it runs print, as text. git passes on a server's or a hook's bytes as
// they came; a line that is not UTF-8 is most often Latin-1, which every byte is, so that an
// accented word still reads as itself instead of as replacement characters.
class GitOutputText {
public:
    // Line by line, each UTF-8 or else Latin-1.
    static QString decoded(QByteArrayView output);
    // The bytes as UTF-8, or else all of them as Latin-1.
    static QString decodedAsOne(QByteArrayView bytes);
};
