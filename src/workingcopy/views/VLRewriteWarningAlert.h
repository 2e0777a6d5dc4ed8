#pragma once

#include "Error.h"

#include <QString>
#include <functional>

class QWidget;

// The warning before commits are rewritten that the check found merged (1114), upstream (1115) or
// both (1112) among them: a sheet on the window with the confirming button and "Cancel"; the
// handler learns once whether the user went on. It is worded for the command: an edit, an amend,
// or a rebase (whose check finds only lost signatures, 1120).
class VLRewriteWarningAlert {
public:
    enum class Command { Edit, Amend, Rebase };
    static void present(QWidget* window, const Error& validationError, Command command,
                        const QString& confirmTitle, std::function<void(bool confirmed)> handler);
};
