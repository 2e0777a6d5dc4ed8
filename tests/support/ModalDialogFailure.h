#pragma once

#include <QObject>

// While it lives, an application-modal dialog (an error shown with no window to hold it) fails the
// running test with the dialogue's text and is closed, where its exec() would wait for a click forever.
class ModalDialogFailure : public QObject {
public:
    ModalDialogFailure();
    ~ModalDialogFailure() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
