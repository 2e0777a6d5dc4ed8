/*
 * Extends the remote form with the choice of a Subversion layout: the standard one, or trunk,
 * branches and tags folders typed by hand. The check box governs both whether the three fields are
 * enabled and whether svnLayout() reads them. Validation runs the inherited name check first, then
 * tests the layout that svnLayout() builds from the widgets.
 */
#include "VLAddSVNRemoteToRepositoryViewController.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

VLAddSVNRemoteToRepositoryViewController::VLAddSVNRemoteToRepositoryViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLAddRemoteToRepositoryViewController(std::move(repository), parent)
{
    setMessageTitle(tr("Add SVN Remote"));
    setMessageText(tr("Enter the name and URL of the Subversion repository you want to connect."));
    setSubmitButtonTitle(tr("Add SVN Remote"));
}

ZODivSVNLayout VLAddSVNRemoteToRepositoryViewController::svnLayout() const
{
    ZODivSVNLayout layout;
    // Before the fields exist there is no check box, and the layout counts as standard.
    layout.isStandard = !m_standardLayoutCheckBox || m_standardLayoutCheckBox->isChecked();
    // Text left in the disabled fields is ignored here: type "src" as trunk, tick the box again,
    // and "src" stays visible but is not returned.
    if (layout.isStandard)
        return layout;
    const auto directories = [](const QLineEdit* field) {
        return field ? ZODivSVNLayout::directoriesOfText(field->text()) : QStringList();
    };
    layout.trunkDirectories = directories(m_trunkField);
    layout.branchDirectories = directories(m_branchesField);
    layout.tagDirectories = directories(m_tagsField);
    return layout;
}

void VLAddSVNRemoteToRepositoryViewController::addFieldsBelowURL(QFormLayout& layout)
{
    m_standardLayoutCheckBox = new QCheckBox(tr("Standard layout (trunk, branches, tags)"));
    m_standardLayoutCheckBox->setObjectName(QStringLiteral("standardLayoutCheckBox"));
    m_standardLayoutCheckBox->setChecked(true);
    layout.addRow(QString(), m_standardLayoutCheckBox);
    // Each entry holds the address of a member pointer, so the loop can store the field it creates
    // where svnLayout() will look for it.
    const struct {
        QPointer<QLineEdit>* field;
        const char* name;
        QString title;
        QString placeholder;
    } fields[] = {{&m_trunkField, "trunkField", tr("Trunk:"), tr("One folder")},
                  {&m_branchesField, "branchesField", tr("Branches:"), tr("Folders, separated by commas")},
                  {&m_tagsField, "tagsField", tr("Tags:"), tr("Folders, separated by commas")}};
    for (const auto& entry : fields) {
        auto* field = new QLineEdit;
        field->setObjectName(QString::fromLatin1(entry.name));
        field->setPlaceholderText(entry.placeholder);
        // Matches the box, which starts ticked; setChecked() ran before any toggled connection
        // existed, so nothing else would disable the field.
        field->setEnabled(false);
        connect(field, &QLineEdit::textEdited, this, [this] { fieldsDidChange(); });
        // With the field as context object, the connection ends when the field is destroyed, and
        // the captured raw pointer is not used afterwards.
        connect(m_standardLayoutCheckBox, &QCheckBox::toggled, field,
                [field](bool standard) { field->setEnabled(!standard); });
        layout.addRow(entry.title, field);
        *entry.field = field;
    }
    connect(m_standardLayoutCheckBox, &QCheckBox::toggled, this, [this] { fieldsDidChange(); });
}

bool VLAddSVNRemoteToRepositoryViewController::validatesFields(QString* reason) const
{
    // A bad name is reported before any layout problem, with the reason the base class wrote.
    if (!VLAddRemoteToRepositoryViewController::validatesFields(reason))
        return false;
    // With the box cleared, three empty lists fail the first test below, tags alone pass both, and
    // a trunk text that splits into two folders fails the second.
    const ZODivSVNLayout layout = svnLayout();
    // git-svn needs at least one folder to map.
    if (!layout.isStandard && layout.trunkDirectories.isEmpty() && layout.branchDirectories.isEmpty() &&
        layout.tagDirectories.isEmpty()) {
        *reason = tr("Enter the trunk, branches or tags folder");
        return false;
    }
    // git-svn maps a single trunk: of several it would take the last alone, without a word.
    if (layout.trunkDirectories.size() > 1) {
        *reason = tr("A Subversion repository has one trunk: enter a single trunk folder");
        return false;
    }
    return true;
}
