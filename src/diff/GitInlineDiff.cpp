/*
 * Keeps both line numbers and takes over the word diff by move.
 */
#include "GitInlineDiff.h"

GitInlineDiff::GitInlineDiff(qint64 deletedLineNumber, qint64 addedLineNumber, StringDiff stringDiff)
    : m_deletedLineNumber(deletedLineNumber)
    , m_addedLineNumber(addedLineNumber)
    , m_stringDiff(std::move(stringDiff))
{
}
