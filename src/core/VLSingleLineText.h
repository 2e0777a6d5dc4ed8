#pragma once

#include <QString>

#include <functional>

// A name shown in one line of a row: line breaks and other control characters of a file or folder
// name are shown as their pictures, so that they neither cut the row nor draw over the next one.
// Where the application's font has no such picture (it would draw an empty box), the character is
// written the way git quotes it in a path instead: \t, \n, \r, or \ and three octal digits.
class VLSingleLineText {
public:
    static QString fromText(const QString& text);
    // fontHasPicture tells whether the font in use can draw the given control picture.
    static QString fromText(const QString& text, const std::function<bool(char16_t picture)>& fontHasPicture);
    // A path in a list of paths: where a control character is written as an escape, the whole path
    // is in git's quoted form, double quotes around it and its backslashes and double quotes escaped
    // too, so that a name holding a tab never reads like one holding the two characters "\t".
    static QString fromPath(const QString& path);
    static QString fromPath(const QString& path, const std::function<bool(char16_t picture)>& fontHasPicture);
};
