/*
 * Words a confirmation according to how many Git LFS patterns it is given, and keeps the list for
 * the caller to read back. Nothing is removed here.
 */
#include "VLRemoveLFSTrackedFilePatternViewController.h"

#include <QApplication>

namespace {

QString translated(const char* text)
{
    return QApplication::translate("VLRemoveLFSTrackedFilePatternViewController", text);
}

} // namespace

VLRemoveLFSTrackedFilePatternViewController::VLRemoveLFSTrackedFilePatternViewController(QStringList patterns,
                                                                                         QObject* parent)
    : VLDialogueViewController(parent)
    , m_patterns(std::move(patterns))
{
    // Reads the member because the parameter has been moved from. It also guards first(), which
    // needs a list that is not empty: two patterns give "This will remove 2 patterns", and an
    // empty list takes the same branch with 0.
    const bool isOne = m_patterns.size() == 1;
    setMessageTitle(isOne ? translated("Remove Tracked File Pattern")
                          : translated("Remove Tracked File Patterns"));
    setMessageText(isOne ? translated("This will remove the pattern “%1” from your Git-LFS tracked files.")
                               .arg(m_patterns.first())
                         : translated("This will remove %1 patterns from your Git-LFS tracked files.")
                               .arg(m_patterns.size()));
    setSubmitButtonTitle(translated("Remove"));
    setCancelButtonTitle(translated("Cancel"));
}
