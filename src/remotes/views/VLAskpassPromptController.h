#pragma once

#include "VLAskpassPromptServer.h"

#include <optional>

// What Velto asks the user for a running git: a new host key (shown with its fingerprint: Connect
// or Cancel), or a password the keychain does not hold, which the user may have the helper keep
// in the keyring where the connection looks for it ("Remember in the keyring").
class VLAskpassPromptController {
public:
    // Starts the prompt server with this controller answering.
    static void install();
    static std::optional<VLAskpassPromptServer::Answer>
    answerPrompt(const VLAskpassPromptServer::Question& question);
};
