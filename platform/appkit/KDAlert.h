#pragma once

#include "Error.h"

#include <QMessageBox>
#include <functional>
#include <memory>

// Alerts built from errors: the description as text, the failure reason and recovery suggestion
// as informative text.
class KDAlert {
public:
    static std::unique_ptr<QMessageBox> alertWithError(const ErrorPtr& error);
    // Shows the error as a window-modal sheet on the window; the handler (optional) gets the button.
    static void presentError(const ErrorPtr& error, QWidget* window,
                             std::function<void(QMessageBox::StandardButton)> completionHandler = {});
    // Puts the view between the alert's texts and its buttons; the alert takes it over. Set it
    // after the texts, which may lay the alert out anew.
    static void setAccessoryView(QMessageBox* alert, QWidget* view);
    // A message box is as wide as its title needs: a short title would leave a long informative
    // text in a column a few words wide. About fifty characters a line, or the text's own width.
    static void giveInformativeTextAReadableWidth(QMessageBox* alert);
    // Shows the alert's text as its title, in bold over the informative text, as a dialogue's
    // title stands over its message. Set it after the text.
    static void setTextAsTitle(QMessageBox* alert);
    // A message box sizes itself from its layout when shown; a row of the width holds it at least
    // that wide. Set it after the texts, which may lay the alert out anew.
    static void giveAtLeastWidth(QMessageBox* alert, int width);
};
