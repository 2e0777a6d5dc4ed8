/*
 * Builds the dialogue for choosing a diff or merge tool and stores the choice on submit. The
 * content view shows the tools known so far and starts a reload, whose completion fills the pop-up
 * again and brings the folder switch and the Select button into line. A change of the current tool
 * revalidates both controls, while the folder switch is ticked or cleared only by a user's pick or
 * while no diff tool is configured.
 */
#include "VLSelectCompareToolDialogueViewController.h"

#include "UserDefaults.h"
#include "VLCompareToolController.h"

#include <QCheckBox>
#include <QPointer>
#include <QVBoxLayout>

VLSelectCompareToolDialogueViewController::VLSelectCompareToolDialogueViewController(
    Kind kind, const ZODivRepository& repository, QObject* parent)
    : VLDialogueViewController(parent)
    , m_kind(kind)
    , m_repository(repository)
{
    const bool diff = kind == Kind::DiffTool;
    setMessageTitle(diff ? tr("Configure Diff Tool") : tr("Configure Merge Tool"));
    setMessageText(diff ? tr("Please select the external application you want to use for viewing diffs.")
                        : tr("Select the merge tool you would like to use for viewing merges in Velto."));
    setSubmitButtonTitle(tr("Select"));
    setShowsContentView(true);
}

VLCompareToolPopUpButton* VLSelectCompareToolDialogueViewController::toolPopUpButton()
{
    // Called for its effect: it has the content built, which sets the member.
    contentView();
    return m_toolPopUpButton;
}

QCheckBox* VLSelectCompareToolDialogueViewController::compareDirectoryCheckBox()
{
    contentView();
    return m_compareDirectoryCheckBox;
}

QWidget* VLSelectCompareToolDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolPopUpButton = new VLCompareToolPopUpButton(m_kind, view);
    // A program installed since start is offered without a restart.
    VLCompareToolController::reloadWithCompletionHandler(
        m_repository, [popUp = m_toolPopUpButton, guard = QPointer(this)] {
            // The dialogue or its pop-up may be gone by the time the reload completes.
            if (!popUp || !guard)
                return;
            // If the reload changes the tool shown while none is configured, the switch follows
            // the new tool; if the same tool stays, a switch the user has moved is left alone.
            const QVariant shown = popUp->currentData();
            popUp->reloadTools();
            if (popUp->currentData() != shown && !VLCompareToolController::configuredDiffTool())
                guard->setFolderSwitchForSelectedTool();
            guard->selectedToolDidChange();
        });
    // currentIndexChanged also reports changes made by code, such as a reload, while activated,
    // used for the folder switch, reports only the user's.
    connect(m_toolPopUpButton, &QComboBox::currentIndexChanged, this, [this] { selectedToolDidChange(); });
    layout->addWidget(m_toolPopUpButton);
    if (m_kind == Kind::DiffTool) {
        m_compareDirectoryCheckBox = new QCheckBox(tr("Compare folders instead of file by file"), view);
        m_compareDirectoryCheckBox->setChecked(UserDefaults::standardUserDefaults().boolForKey(
            QString::fromLatin1(VLUserDefaultsDiffToolCompareDirectory)));
        layout->addWidget(m_compareDirectoryCheckBox);
        // With no tool chosen yet, Select stores the tool shown first: it counts as picked.
        if (!VLCompareToolController::configuredDiffTool())
            setFolderSwitchForSelectedTool();
        // Needed once by hand, since the check box did not exist when the pop-up was filled.
        selectedToolDidChange();
        connect(m_toolPopUpButton, &QComboBox::activated, this, [this] { setFolderSwitchForSelectedTool(); });
    }
    return view;
}

// A tool that takes a changeset compares file by file: in folders it would get no merged path.
// Only the diff tool's dialogue has the switch.
void VLSelectCompareToolDialogueViewController::setFolderSwitchForSelectedTool()
{
    if (!m_compareDirectoryCheckBox)
        return;
    // With no tool selected the box keeps its state.
    if (const std::optional<VLCompareTool> tool = m_toolPopUpButton->selectedTool())
        m_compareDirectoryCheckBox->setChecked(!tool->supportsDiffChangeset);
}

// The folder switch belongs to the chosen tool: with none chosen (or none installed) it is off.
void VLSelectCompareToolDialogueViewController::selectedToolDidChange()
{
    if (m_compareDirectoryCheckBox)
        m_compareDirectoryCheckBox->setEnabled(m_toolPopUpButton->selectedTool().has_value());
    validatesSubmitButtonDidChange();
}

bool VLSelectCompareToolDialogueViewController::validatesSubmitButton() const
{
    // Before the content exists there is no tool to select either, so Select stays off.
    return m_toolPopUpButton && m_toolPopUpButton->selectedTool();
}

bool VLSelectCompareToolDialogueViewController::submitDialogue(ErrorPtr*)
{
    // Tool and folder switch are stored together; the merge dialogue has no box and leaves that
    // setting as it was.
    m_toolPopUpButton->storeSelectedTool();
    if (m_compareDirectoryCheckBox)
        UserDefaults::standardUserDefaults().setValue(
            QString::fromLatin1(VLUserDefaultsDiffToolCompareDirectory),
            m_compareDirectoryCheckBox->isChecked());
    return true;
}
