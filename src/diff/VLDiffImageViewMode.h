#pragma once

#include <QtGlobal>

// How an image diff shows its pictures.
enum class VLDiffImageViewMode : qint64 {
    Single = 0, // the one picture that exists
    TwoUp = 1,  // old and new side by side
    OneUp = 2,  // one of the two, chosen by the visible image
};

// Which picture one-up shows.
enum class VLDiffImageVisibleImage : qint64 {
    None = 0,
    New = 1,
    Old = 2,
};
