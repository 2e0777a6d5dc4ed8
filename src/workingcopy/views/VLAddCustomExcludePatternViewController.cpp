/*
 * Differs from the ignore pattern dialogue only in title and message, which replace those the base
 * constructor has just set; the rest is inherited.
 */
#include "VLAddCustomExcludePatternViewController.h"

VLAddCustomExcludePatternViewController::VLAddCustomExcludePatternViewController(QObject* parent)
    : VLAddCustomIgnorePatternViewController(parent)
{
    setMessageTitle(tr("Create Exclude Pattern"));
    setMessageText(tr("Enter an exclude pattern to be saved locally in “.git/info/excludes”. You can edit "
                      "existing exclude patterns in the repository's “Settings” view."));
}
