#pragma once

#include <QIcon>

class VLGPGSignature;

// The status indicator of a signature, 16 pixels square, drawn in the view styles' colours of the
// moment: a filled circle for a good signature, an outlined one for an unknown status, a square
// for a bad signature and a triangle for the warnings (unknown validity, expired, revoked, not
// checkable), so that the shape alone tells them apart.
class VLGPGSignatureImages {
public:
    // None for "no signature".
    static QIcon statusIndicatorImageForSignature(const VLGPGSignature& signature);
    static QIcon gpgSignatureGoodImage();
    static QIcon gpgSignatureBadImage();
    static QIcon gpgSignatureWarningImage();
    static QIcon gpgSignatureNoneImage();
};
