/*
 * Sits as an event filter on the application, which must therefore exist first, and looks at each
 * dialogue as it is shown. An application-modal one adds a test failure with its labels' texts and
 * gets a queued reject(); the show event itself goes through.
 */
#include "ModalDialogFailure.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <gtest/gtest.h>

ModalDialogFailure::ModalDialogFailure()
{
    qApp->installEventFilter(this);
}

ModalDialogFailure::~ModalDialogFailure()
{
    qApp->removeEventFilter(this);
}

bool ModalDialogFailure::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow() || dialog->windowModality() != Qt::ApplicationModal)
        return false;
    QStringList texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    ADD_FAILURE() << "an application-modal dialogue came up: "
                  << texts.join(QStringLiteral(" | ")).toStdString();
    // Closed once its exec() runs its loop.
    const QPointer<QDialog> shown = dialog;
    // exec() shows the dialogue before it enters its loop, so a reject() made right here would
    // find no loop to end.
    QMetaObject::invokeMethod(
        dialog,
        [shown] {
            if (shown)
                shown->reject();
        },
        Qt::QueuedConnection);
    return false;
}
