#pragma once

#include "StringDiff.h"

class StringRangeConverter {
public:
    // The characters of the range (counted as user-perceived characters) as a UTF-16 range of
    // the same text. The range must lie inside the text.
    static StringDiff::Range convertToUTF16WithRange(const StringDiff::Range& range, const QString& string);
    // The number of user-perceived characters of the text.
    static qsizetype numberOfCharacters(const QString& string);
};
