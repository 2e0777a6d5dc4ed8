#pragma once

#include <QString>

// The first 7 characters of an object hash; a shorter text as it is.
QString ZODivShortenHash(const QString& hash);
// A full SHA-1 (40) or SHA-256 (64) object name in lower-case hexadecimal, as git prints them;
// upper case is not accepted.
bool ZODivValidateCommitHash(const QString& hash);
// Text git may read as an abbreviated object name: 4 (git's shortest) to 64 hexadecimal digits,
// in either case. Whether it names one object only git can tell.
bool ZODivIsHashPrefix(const QString& text);
