#pragma once

#include <QByteArray>

// A `git fast-import` stream of a history like a busy project's, the same for the same seed: a
// main line into which topic branches of 1 to 20 commits are merged, a tag every 1,000 commits,
// messages with bodies. With `secondRoot`, a branch with a root of its own is merged in halfway.
QByteArray makeMergedHistoryStream(int commitCount, unsigned seed = 7, bool secondRoot = false);
