#pragma once

#include <QString>
#include <optional>

// What Velto asks the user for a running git: a new host key (shown with its fingerprint: Connect
// or Cancel), or a password the keychain does not hold. Nothing is stored.
class VLAskpassPromptController {
public:
    // Starts the prompt server with this controller answering.
    static void install();
    static std::optional<QString> answerPrompt(const QString& prompt);
};
