#pragma once

#include <QByteArray>

// A `git fast-import` stream of a history like a busy project's, the same for the same seed: a
// main line into which topic branches of 1 to 20 commits are merged, a tag every 1,000 commits,
// messages with bodies. With `secondRoot`, a branch with a root of its own is merged in halfway.
QByteArray makeMergedHistoryStream(int commitCount, unsigned seed = 7, bool secondRoot = false);

// One commit of a `git fast-import` stream on `ref`, marked `mark`, committed (and authored) at
// `time` with the subject as its message, on the commit marked `parent` (none: a root).
QByteArray makeFastImportCommit(const QByteArray& ref, int mark, qint64 time, const QByteArray& subject,
                                int parent = 0);
