/*
 * Runs the dialogue that edits the git-flow configuration. The controller member holds the values:
 * the constructor loads them, the content view shows them, and each edit writes one back and
 * validates the whole set again. Validation then drives both the error text and the submit button,
 * so a change in one field can reveal or clear a clash with another.
 */
#include "VLGitFlowConfigureDialogueViewController.h"

#include "VLGitBranch.h"
#include "VLGitFlowConfig.h"
#include "VLGitRepository.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLGitFlowConfigureDialogueViewController", source);
}

} // namespace

VLGitFlowConfigureDialogueViewController::VLGitFlowConfigureDialogueViewController(
    std::shared_ptr<VLGitRepository> repository, const QList<std::pair<QString, QString>>& entries,
    QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_controller(m_repository)
{
    setMessageTitle(text("Configure Git-Flow"));
    setMessageText(text("Set the main branches and prefixes to configure git-flow for this repository."));
    setSubmitButtonTitle(text("Configure"));
    setCancelButtonTitle(text("Cancel"));
    setHelpPath(QStringLiteral("integration/git-flow/mac"));
    setShowsContentView(true);
    // A branch with an empty ref name would only add a blank choice to the lists.
    for (const auto& branch : m_repository->allBranchesSortedByRelevance())
        if (!branch->refName().isEmpty())
            m_branches.append(branch->refName());
    m_controller.reloadFromEntries(entries);
    m_controller.reload();
    // Validates once before any field exists, so the submit state already fits the loaded values.
    // The message about missing refs has to come afterwards, because revalidate() replaces the
    // error text.
    revalidate();
    if (m_branches.isEmpty())
        setErrorMessage(text("This repository has no refs yet"));
}

QWidget* VLGitFlowConfigureDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    // The member pointer ties each row to its value in the controller, so one loop can fill and
    // connect them all. A new setting needs just a new row here.
    const struct {
        const char* label;
        const char* objectName;
        QString VLGitFlowConfigurationInfo::*value;
        QString defaultValue;
        bool isBranch;
    } fields[] = {
        {"Production branch:", "masterBranchField", &VLGitFlowConfigurationInfo::masterBranch,
         m_controller.masterBranchDefault(), true},
        {"Development branch:", "developBranchField", &VLGitFlowConfigurationInfo::developBranch,
         VLGitFlowConfig::developBranchDefault(), true},
        {"Feature prefix:", "featureBranchPrefixField", &VLGitFlowConfigurationInfo::featureBranchPrefix,
         VLGitFlowConfig::featureBranchPrefixDefault(), false},
        {"Release prefix:", "releaseBranchPrefixField", &VLGitFlowConfigurationInfo::releaseBranchPrefix,
         VLGitFlowConfig::releaseBranchPrefixDefault(), false},
        {"Hotfix prefix:", "hotfixBranchPrefixField", &VLGitFlowConfigurationInfo::hotfixBranchPrefix,
         VLGitFlowConfig::hotfixBranchPrefixDefault(), false},
        {"Support prefix:", "supportBranchPrefixField", &VLGitFlowConfigurationInfo::supportBranchPrefix,
         VLGitFlowConfig::supportBranchPrefixDefault(), false},
        {"Version tag prefix:", "versionTagPrefixField", &VLGitFlowConfigurationInfo::versionTagPrefix,
         VLGitFlowConfig::versionTagPrefixDefault(), false},
    };
    for (const auto& field : fields) {
        QLineEdit* edit = nullptr;
        if (field.isBranch) {
            auto* combo = new QComboBox(view);
            // Must come before lineEdit() below, which returns null for a combo box that is not
            // editable.
            combo->setEditable(true);
            // As wide as a usual name, not as the longest branch.
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            combo->setMinimumContentsLength(32);
            combo->addItems(m_branches);
            edit = combo->lineEdit();
            combo->setObjectName(QString::fromLatin1(field.objectName));
            layout->addRow(text(field.label), combo);
        } else {
            edit = new QLineEdit(view);
            edit->setObjectName(QString::fromLatin1(field.objectName));
            layout->addRow(text(field.label), edit);
        }
        // Filling an empty combo box selects its first entry, so this has to follow addItems(): it
        // puts the configured value back, even a blank one, in place of the first branch.
        edit->setText(m_controller.values.*field.value);
        // The default is only displayed while the field is blank; the controller's value stays
        // blank. An empty feature field shows "feature/", say, without that text being stored.
        edit->setPlaceholderText(field.defaultValue);
        // Connected after the first fill, so that neither the combo box's own selection nor
        // setText() writes to the controller. The member pointer is captured by value because the
        // table ends with this method. For the combo boxes this signal covers picking a branch as
        // well as typing one.
        connect(edit, &QLineEdit::textChanged, this, [this, value = field.value](const QString& typed) {
            m_controller.values.*value = typed;
            revalidate();
        });
    }
    return view;
}

// Starts with a null error each time, so valid values clear the message left by an earlier fault.
// The button is notified last, since validatesSubmitButton() returns m_valid and would otherwise
// give the previous answer.
void VLGitFlowConfigureDialogueViewController::revalidate()
{
    ErrorPtr error;
    m_valid = m_controller.validate(&error);
    setErrorMessage(error ? error->userInfo().value(QString::fromLatin1(ErrorFailureReasonKey)).toString()
                          : QString());
    validatesSubmitButtonDidChange();
}
