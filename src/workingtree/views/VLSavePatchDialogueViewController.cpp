/*
 * Drives the sheet shown before patches are saved: its text, its one checkbox and the diff options
 * that follow from it. The stored user default is the single state behind the option, so toggling
 * the checkbox writes it and diffOptions() reads it. The owner sets the revisions, calls update(),
 * and asks for the options once the sheet is confirmed.
 */
#include "VLSavePatchDialogueViewController.h"

#include "UserDefaults.h"
#include "VLGitDiffOptions.h"

#include <QCheckBox>

VLSavePatchDialogueViewController::VLSavePatchDialogueViewController(QObject* parent)
    : VLDialogueViewController(parent)
{
    setMessageTitle(tr("Save Patch"));
    setMessageText(tr("Saves a file containing the diffs of all changes from the specified revision."));
    setSubmitButtonTitle(tr("Save…"));
    setShowsContentView(true);
}

void VLSavePatchDialogueViewController::update()
{
    VLDialogueViewController::update();
    // Setting the text updates the view again: only when it changes.
    const QString plural = tr("Saves files containing the diffs of all changes from the specified revisions.");
    if (!m_revisions.isEmpty() && messageText() != plural)
        setMessageText(plural);
}

bool VLSavePatchDialogueViewController::omitsPrefixes() const
{
    return UserDefaults::standardUserDefaults().boolForKey(
        QString::fromLatin1(VLUserDefaultsSavePatchOmitPrefixes));
}

// A change of the button comes back here through toggled. That second round finds the button
// already in the wanted state, so no further signal follows and the calls end.
void VLSavePatchDialogueViewController::setOmitsPrefixes(bool omitsPrefixes)
{
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsSavePatchOmitPrefixes),
                                                  omitsPrefixes);
    if (m_omitPrefixesButton)
        m_omitPrefixesButton->setChecked(omitsPrefixes);
}

QCheckBox* VLSavePatchDialogueViewController::omitPrefixesButton() const
{
    return m_omitPrefixesButton;
}

// Built from the stored default and not from the button, so it also works while the content view
// has not been loaded.
std::shared_ptr<VLGitDiffOptions> VLSavePatchDialogueViewController::diffOptions() const
{
    auto options = std::make_shared<VLGitDiffOptions>();
    options->omitsPrefixes = omitsPrefixes();
    return options;
}

QWidget* VLSavePatchDialogueViewController::loadContentView()
{
    m_omitPrefixesButton = new QCheckBox(tr("Leave out the “a/” and “b/” prefixes of file paths"));
    m_omitPrefixesButton->setObjectName(QStringLiteral("omitPrefixesButton"));
    // Set before the connection is made, so that showing the stored value does not write it back
    // to the defaults.
    m_omitPrefixesButton->setChecked(omitsPrefixes());
    connect(m_omitPrefixesButton, &QCheckBox::toggled, this,
            [this](bool checked) { setOmitsPrefixes(checked); });
    return m_omitPrefixesButton;
}
