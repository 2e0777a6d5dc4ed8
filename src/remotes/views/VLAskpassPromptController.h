#pragma once

#include "VLAskpassPromptServer.h"

// What Velto asks the user for a running git: a new host key (shown with its fingerprint: Connect
// or Cancel), or a password the keychain does not hold, which the user may have the helper keep
// in the keyring where the connection looks for it ("Remember in the keyring"). The question is a
// sheet of the window whose repository git runs in (else of the front window): only that window
// waits for the answer, and closing it answers nothing.
class VLAskpassPromptController {
public:
    // Starts the prompt server with this controller answering.
    static void install();
    // Opens the question and returns; the reply comes once it is answered, cancelled or moot.
    static void answerPrompt(const VLAskpassPromptServer::Question& question,
                             VLAskpassPromptServer::Reply reply);
};
