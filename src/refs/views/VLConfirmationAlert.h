#pragma once

#include <QString>
#include <functional>

class QWidget;

// A question as a sheet on the window with a confirming button and "Cancel"; the handler learns
// once whether the user confirmed; "Cancel" is the default button. The alert goes with the window if
// the window goes first.
class VLConfirmationAlert {
public:
    static void present(QWidget* window, const QString& text, const QString& informativeText,
                        const QString& confirmTitle, std::function<void(bool confirmed)> handler);
};
