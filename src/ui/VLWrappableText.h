#pragma once

#include <QString>

// A text for a word-wrapping label that must wrap inside a run too long for any line (a URL, a path,
// a hash): a zero-width space goes between the letters of each such run, so that the label breaks it
// at its edge instead of cutting it off there or growing past the screen. A text that carries
// zero-width spaces of its own is left as written, so that taking the added ones out gives it back.
class VLWrappableText {
public:
    static QString fromText(const QString& text);
    // The text without the added break opportunities, for copying what the label shows.
    static QString plainText(const QString& shown);
};
