#pragma once

#include <QFont>

// The fixed-pitch font of text that must line up in columns (diffs, hashes, Git's output). A font
// is fixed-pitch here when its printable ASCII characters all advance alike, whatever the font's
// own flag says: fontconfig leaves that flag unset for some monospaced fonts (a few wide glyphs
// outside ASCII are enough).
class VLFixedPitchFont {
public:
    // The platform's fixed-pitch font when it is fixed-pitch by its advances, else the first
    // installed family that is; the platform's when none is.
    static QFont font();
    // Kept per font: it is asked for every measure of diff text.
    static bool isFixedPitch(const QFont& font);
};
