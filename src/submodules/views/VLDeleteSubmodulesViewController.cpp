/*
 * Words the dialogue for deleting one or several submodules and works out the options for the
 * deletion. The checkbox writes straight to the user defaults, and options() reads them from
 * there, so it works even before the content view was loaded. hasLocalChanges() decides both the
 * warning in the view and the force option, which keeps the two in agreement.
 */
#include "VLDeleteSubmodulesViewController.h"

#include "UserDefaults.h"
#include "VLGitDeleteSubmodulesOperation.h"
#include "VLGitSubmodule.h"
#include "VLSubmoduleDefaults.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLDeleteSubmodulesViewController", source);
}

// A checkout at another commit than the recorded one counts too: git refuses to remove it unforced.
bool hasLocalChanges(const std::shared_ptr<VLGitSubmodule>& submodule)
{
    return submodule->isDirty() || submodule->isStatusUpdated();
}

} // namespace

VLDeleteSubmodulesViewController::VLDeleteSubmodulesViewController(
    QList<std::shared_ptr<VLGitSubmodule>> submodules, QObject* parent)
    : VLDialogueViewController(parent)
    , m_submodules(std::move(submodules))
{
    // Asks the member, as the parameter has been moved from. An empty list gets the plural texts,
    // and first() is reached only with exactly one submodule.
    const bool one = m_submodules.size() == 1;
    // The user is sure which submodule goes only when its name is there.
    setMessageTitle(one ? text("Delete Submodule “%1”").arg(m_submodules.first()->name())
                        : text("Delete Submodules"));
    setMessageText(one ? text("Deleting the submodule will remove it from your Git repository.")
                       : text("Deleting the selected submodules will remove them from your Git repository."));
    setSubmitButtonTitle(one ? text("Delete Submodule") : text("Delete Submodules"));
    setCancelButtonTitle(text("Cancel"));
    setShowsContentView(true);
}

quint64 VLDeleteSubmodulesViewController::options() const
{
    // Worked out anew on each call, so it reflects the stored choice and the records' state at
    // that moment. One changed submodule is enough to force the deletion of the whole selection.
    quint64 options = 0;
    if (UserDefaults::standardUserDefaults().boolForKey(
            QString::fromLatin1(VLUserDefaultsDeleteSubmoduleOptionKeepWorkingTree)))
        options |= VLGitDeleteSubmoduleOptionKeepWorkingTree;
    // The folders are backed up before they go, so local changes come back with an undo.
    if (std::any_of(m_submodules.cbegin(), m_submodules.cend(), hasLocalChanges))
        options |= VLGitDeleteSubmoduleOptionForce;
    return options;
}

QWidget* VLDeleteSubmodulesViewController::loadContentView()
{
    // Returned without a parent, so whoever loads the view has to take it over.
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    QStringList changed;
    for (const auto& submodule : m_submodules)
        if (hasLocalChanges(submodule))
            changed.append(QStringLiteral("“%1”").arg(submodule->name()));
    // With no changed submodule there is no label at all, rather than an empty one.
    if (!changed.isEmpty()) {
        // The names are joined the way the default locale does it, in English for example “lib”
        // and “docs”.
        auto* warning = new QLabel(text("Local changes in %1 are deleted too; Undo brings them back.")
                                       .arg(QLocale().createSeparatedList(changed)),
                                   view);
        warning->setObjectName(QStringLiteral("localChangesLabel"));
        warning->setWordWrap(true);
        layout->addWidget(warning);
    }
    m_keepWorkingTreeBox = new QCheckBox(m_submodules.size() == 1 ? text("Keep the submodule's files")
                                                                  : text("Keep the submodules' files"),
                                         view);
    m_keepWorkingTreeBox->setObjectName(QStringLiteral("keepWorkingTreeBox"));
    const QString key = QString::fromLatin1(VLUserDefaultsDeleteSubmoduleOptionKeepWorkingTree);
    // Set before the signal is connected, so that showing the stored choice does not write it
    // back.
    m_keepWorkingTreeBox->setChecked(UserDefaults::standardUserDefaults().boolForKey(key));
    // The key is captured by value, because the local one is gone when the box is toggled. The
    // choice is stored at once and does not wait for the submit button.
    connect(m_keepWorkingTreeBox, &QCheckBox::toggled, this,
            [key](bool keeps) { UserDefaults::standardUserDefaults().setValue(key, keeps); });
    layout->addWidget(m_keepWorkingTreeBox);
    return view;
}
