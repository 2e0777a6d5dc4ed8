/*
 * Chooses the submodule a dialogue starts with and builds the combo box that changes the choice.
 * Rows are added in the order of the list, so a row's index is also the submodule's index in it.
 */
#include "VLSubmodulesPopUp.h"

#include "VLGitSubmodule.h"

#include <QComboBox>

std::shared_ptr<VLGitSubmodule>
VLSubmodulesPopUp::initialChoice(const QList<std::shared_ptr<VLGitSubmodule>>& submodules,
                                 const std::shared_ptr<VLGitSubmodule>& given)
{
    if (given)
        for (const auto& submodule : submodules)
            if (submodule->name() == given->name())
                return submodule;
    return submodules.isEmpty() ? nullptr : submodules.constFirst();
}

QComboBox* VLSubmodulesPopUp::make(QWidget* parent, const QList<std::shared_ptr<VLGitSubmodule>>& submodules,
                                   std::shared_ptr<VLGitSubmodule>& chosen, const QObject* context,
                                   std::function<void()> didChoose)
{
    auto* popUp = new QComboBox(parent);
    popUp->setObjectName(QStringLiteral("submodulesPopUp"));
    for (const auto& submodule : submodules)
        popUp->addItem(submodule->name());
    // indexOf compares pointers, so chosen must be an element of this very list, as initialChoice
    // returns it; another record of the same name gives -1 and no current row. Set before the
    // connection, it does not call didChoose.
    popUp->setCurrentIndex(int(submodules.indexOf(chosen)));
    // The slot keeps references to the caller's list and choice, so both must outlive context.
    QObject::connect(popUp, &QComboBox::currentIndexChanged, context,
                     [&submodules, &chosen, didChoose = std::move(didChoose)](int index) {
                         chosen = submodules.value(index);
                         didChoose();
                     });
    return popUp;
}
