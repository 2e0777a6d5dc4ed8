#include "VLUpdateSubmoduleViewController.h"

#include "UserDefaults.h"
#include "VLGitSubmodule.h"
#include "VLGitSubmoduleViewHelpers.h"
#include "VLGitUpdateSubmoduleOperation.h"
#include "VLSubmoduleDefaults.h"

#include <QApplication>
#include <QCheckBox>
#include <QVBoxLayout>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLUpdateSubmoduleViewController", source);
}

} // namespace

VLUpdateSubmoduleViewController::VLUpdateSubmoduleViewController(std::shared_ptr<VLGitSubmodule> submodule,
                                                                 QObject* parent)
    : VLDialogueViewController(parent)
    , m_submodule(std::move(submodule))
{
    setMessageTitle(text("Update Submodule"));
    if (m_submodule->isStatusUninitialized())
        setMessageText(text("Checks out the submodule at its current index revision."));
    else
        setMessageText(
            text("The submodule is currently checked out at %1. However, in your project repository's "
                 "index, the submodule pointer is at %2. Update will check out this revision in your "
                 "project.")
                .arg(VLGitSubmoduleViewHelpers::currentSubmoduleRevisionForSubmodule(m_submodule.get()),
                     VLGitSubmoduleViewHelpers::indexSubmoduleRevisionForSubmodule(m_submodule.get())));
    setSubmitButtonTitle(text("Update"));
    setCancelButtonTitle(text("Cancel"));
    setShowsContentView(true);
}

bool VLUpdateSubmoduleViewController::updatesRecursively()
{
    const QVariant value = UserDefaults::standardUserDefaults().value(
        QString::fromLatin1(VLUserDefaultsDialogueOptionUpdateSubmoduleRecursive));
    return !value.isValid() || value.toBool();
}

quint64 VLUpdateSubmoduleViewController::updateSubmoduleOptions() const
{
    return updatesRecursively() ? VLGitUpdateSubmoduleOptionRecursive : 0;
}

QWidget* VLUpdateSubmoduleViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_recursiveBox = new QCheckBox(text("Also update the submodules inside it"), view);
    m_recursiveBox->setObjectName(QStringLiteral("recursiveBox"));
    m_recursiveBox->setChecked(updatesRecursively());
    connect(m_recursiveBox, &QCheckBox::toggled, this, [](bool recursive) {
        UserDefaults::standardUserDefaults().setValue(
            QString::fromLatin1(VLUserDefaultsDialogueOptionUpdateSubmoduleRecursive), recursive);
    });
    layout->addWidget(m_recursiveBox);
    return view;
}
