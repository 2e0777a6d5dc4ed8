#pragma once

#include "VLGitEnumerations.h"

#include <QString>

// One box of the merge view: a version of the conflicted file or the result a resolution makes.
struct VLMergeViewBasicItem {
    QString title;
    QString file; // a last path component
    VLGitFileStatus fileStatus = VLGitFileStatus::None;
    // Replaces the text of the file status when not empty.
    QString artificialFileStatusText;
    // A change the text does not show (the executable bit), in a sentence; none when empty.
    QString note;
    // Shown dimmed: nothing is chosen for it yet.
    bool inactive = false;
    // The file's text as the box shows it, or what stands for it (a deletion, a binary file).
    QString preview;
    // The preview says what stands for the file: a sentence, wrapped to the box, where a file's
    // text keeps its lines.
    bool previewIsMessage = false;

    bool hasArtificialFileStatus() const { return !artificialFileStatusText.isEmpty(); }
    bool operator==(const VLMergeViewBasicItem&) const = default;
};
