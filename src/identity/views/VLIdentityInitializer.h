#pragma once

// Lets getting started read and write the global Git identity, which the identity area keeps, and
// adds the "gpg" section to the diagnostic report; a change of the global settings reloads the
// open repositories' identity. Run once at start, on the main thread.
class VLIdentityInitializer {
public:
    static void install();
};
