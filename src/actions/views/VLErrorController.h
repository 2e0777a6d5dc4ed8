#pragma once

#include "Error.h"

#include <QList>
#include <QPointer>

class QMessageBox;
class QWidget;

// Presents errors that are not Git errors as the standard alert; cancellations never show.
// Main thread only.
class VLErrorController {
public:
    static VLErrorController& sharedController();
    // A controller of its own, whose sheets are counted apart from the shared one's.
    VLErrorController() = default;

    bool shouldPresentError(const ErrorPtr& error) const;
    // Application-modal; returns when the alert has ended.
    void presentError(const ErrorPtr& error);
    // A sheet on the window; the same error twice gives two sheets.
    void presentError(const ErrorPtr& error, QWidget* window);

    // The sheets shown now, oldest first.
    QList<QMessageBox*> alerts() const;

private:
    QList<QPointer<QMessageBox>> m_alerts;
};
