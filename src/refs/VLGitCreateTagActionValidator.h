#pragma once

#include "VLGitActionValidator.h"

// Whether a tag can be created: a valid ref name that no tag has, a start revision, and for a
// signed tag a message and the key to sign with (never git's default key in its place).
class VLGitCreateTagActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    QString refName;
    QString startingRevision;
    QString message;
    bool signsTag = false;
    QString gpgKeyFingerprint;

    bool validate(ErrorPtr* error) override;
};
