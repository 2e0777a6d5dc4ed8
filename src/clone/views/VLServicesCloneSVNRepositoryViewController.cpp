/*
 * Adds a layout box and three folder fields to the service clone dialogue and turns them into
 * git-svn options. The box and the fields exclude each other: ticking it disables the fields.
 * Changes to the box or the trunk field lead to updateSubmitState in the base, which asks
 * optionsRefusal whether Clone may be enabled.
 */
#include "VLServicesCloneSVNRepositoryViewController.h"

#include "VLGitCloneOptions.h"
#include "ZODivRemoteCommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLServicesCloneSVNRepositoryViewController", source);
}

} // namespace

VLServicesCloneSVNRepositoryViewController::VLServicesCloneSVNRepositoryViewController(
    std::shared_ptr<VLServiceRepository> serviceRepository, QObject* parent)
    : VLServicesCloneDialogueViewController(std::move(serviceRepository), parent)
{
    setMessageTitle(text("Clone SVN Remote Repository"));
    setMessageText(text("Enter the URL of the remote repository. Velto will create a new folder in the "
                        "selected location and clone the given URL."));
}

QVariantMap VLServicesCloneSVNRepositoryViewController::options() const
{
    QVariantMap options;
    // Before the view is loaded there is no box, and the answer is the standard layout, as the box
    // has it at start.
    if (!m_standardLayoutCheckBox || m_standardLayoutCheckBox->isChecked())
        options.insert(QLatin1String(VLGitCloneSVNRepositoryOptionStandardDirectoryLayout), true);
    // The fields are read whatever the box says, and a field not made yet counts as empty. An
    // empty list leaves its key out.
    for (const auto& [key, field] :
         {std::pair{VLGitCloneSVNRepositoryOptionTrunkDirectories, m_trunkField.data()},
          std::pair{VLGitCloneSVNRepositoryOptionBranchDirectories, m_branchesField.data()},
          std::pair{VLGitCloneSVNRepositoryOptionTagDirectories, m_tagsField.data()}}) {
        const QStringList directories =
            field ? ZODivSVNLayout::directoriesOfText(field->text()) : QStringList();
        if (!directories.isEmpty())
            options.insert(QLatin1String(key), directories);
    }
    return options;
}

void VLServicesCloneSVNRepositoryViewController::addOptionRows(QFormLayout& form)
{
    m_standardLayoutCheckBox = new QCheckBox(text("Standard layout (trunk, branches, tags)"));
    m_standardLayoutCheckBox->setObjectName(QStringLiteral("standardLayoutCheckBox"));
    m_standardLayoutCheckBox->setChecked(true);
    form.addRow(QString(), m_standardLayoutCheckBox);
    // Takes the QPointer by reference so that the member itself is set; options and optionsRefusal
    // read the fields through those members later.
    const auto addField = [&form](QPointer<QLineEdit>& field, const QString& label, const char* name,
                                  const QString& placeholder) {
        field = new QLineEdit;
        field->setObjectName(QString::fromLatin1(name));
        field->setPlaceholderText(placeholder);
        // The standard layout, ticked at first, takes no folders: what is typed would be ignored.
        field->setEnabled(false);
        form.addRow(label, field);
    };
    addField(m_trunkField, text("Trunk:"), "trunkField", text("One folder"));
    addField(m_branchesField, text("Branches:"), "branchesField", text("Folders, separated by commas"));
    addField(m_tagsField, text("Tags:"), "tagsField", text("Folders, separated by commas"));
    // Only the trunk field is watched, since optionsRefusal looks at no other field. textEdited
    // reports the user's typing, not text set by code.
    connect(m_trunkField, &QLineEdit::textEdited, this, [this] { updateSubmitState(); });
    // Connected after the box was ticked, so that first tick does not arrive here; addField has
    // already disabled the fields to match it.
    connect(m_standardLayoutCheckBox, &QCheckBox::toggled, this, [this](bool standard) {
        for (QLineEdit* field : {m_trunkField.data(), m_branchesField.data(), m_tagsField.data()})
            field->setEnabled(!standard);
        // The trunk's refusal holds only while the box is off: with two trunk folders typed,
        // ticking the box enables Clone again and unticking it brings the message back.
        updateSubmitState();
    });
}

// Two folders in the trunk field are refused; one passes, and so does an empty field. With the
// standard layout the field is not judged at all.
QString VLServicesCloneSVNRepositoryViewController::optionsRefusal() const
{
    // git-svn maps a single trunk: of several it would clone the last alone, without a word.
    if (m_standardLayoutCheckBox && !m_standardLayoutCheckBox->isChecked() && m_trunkField &&
        ZODivSVNLayout::directoriesOfText(m_trunkField->text()).size() > 1)
        return text("A Subversion repository has one trunk: enter a single trunk folder");
    return {};
}
