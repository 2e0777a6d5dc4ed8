#pragma once

#include <QtGlobal>

// The options of one diff load. A view hands the same object to its loaders (shared by
// reference, compared by identity): changing it in place changes what the next load asks for.
// Written on the main thread, read by operations after they are enqueued.
class VLGitDiffOptions {
public:
    quint64 contextLines = 0;   // 0: git's default
    qint64 mergeDiffMode = 0;   // 0 dense combined, 1 first parent, 2 combined
    bool omitsPrefixes = false; // patch export only; never part of a diff command
    bool ignoresWhitespaceChanges = false;
    // Reads a diff past the size limit (the user asked to see it).
    bool showsLargeDiffs = false;
};
