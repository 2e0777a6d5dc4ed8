#pragma once

#include <QString>

// A name shown in one line of a row: line breaks and other control characters of a file or folder
// name are shown as their pictures, so that they neither cut the row nor draw over the next one.
class VLSingleLineText {
public:
    static QString fromText(const QString& text);
};
