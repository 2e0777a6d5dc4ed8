#pragma once

#include "StringDiff.h"

// The changed words of one deleted line and the added line that replaces it.
class GitInlineDiff {
public:
    GitInlineDiff(qint64 deletedLineNumber, qint64 addedLineNumber, StringDiff stringDiff);

    qint64 deletedLineNumber() const { return m_deletedLineNumber; } // in the old version
    qint64 addedLineNumber() const { return m_addedLineNumber; }     // in the new version
    const StringDiff& stringDiff() const { return m_stringDiff; }

private:
    qint64 m_deletedLineNumber;
    qint64 m_addedLineNumber;
    StringDiff m_stringDiff;
};
