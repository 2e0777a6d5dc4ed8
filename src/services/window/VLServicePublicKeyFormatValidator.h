#pragma once

#include "Error.h"

#include <QString>
#include <functional>

// Whether pasted text is one SSH public key that may be sent to a service: exactly one line
// "<type> <base64> [comment]", no private key, and one that ssh-keygen reads (exit 0, one line of
// output, nothing on standard error; it also reads private keys and several keys, which the first
// checks refuse). The text goes to a file in a private folder, removed afterwards.
class VLServicePublicKeyFormatValidator {
public:
    // Blocks while ssh-keygen runs: not on the main thread.
    static ErrorPtr validationErrorForPublicKeyContents(const QString& contents);
    // Runs the check on a worker; the handler gets its error (none: valid) on the main queue.
    static void validatePublicKeyContents(const QString& contents,
                                          std::function<void(const ErrorPtr&)> handler);
};
