#include "KDSheet.h"

#include "Assert.h"

void KDBeginSheet(QDialog* dialog, QWidget* window, std::function<void(int result)> completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(dialog, "dialog");
    VL_PARAMETER_ASSERT(window, "window");
    dialog->setParent(window->window(), dialog->windowFlags() | Qt::Sheet);
    dialog->setWindowModality(Qt::WindowModal);
    if (completionHandler)
        QObject::connect(dialog, &QDialog::finished, dialog, std::move(completionHandler),
                         Qt::SingleShotConnection);
    dialog->open();
}

QDialog* KDAttachedSheet(const QWidget* window)
{
    if (!window)
        return nullptr;
    for (QDialog* dialog : window->window()->findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (dialog->isVisible() && dialog->windowModality() == Qt::WindowModal)
            return dialog;
    }
    return nullptr;
}
