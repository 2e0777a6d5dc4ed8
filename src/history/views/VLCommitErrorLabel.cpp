/*
 * Starts hidden and sets text and visibility together in showError, so passing null both clears
 * the old reason and hides the label.
 */
#include "VLCommitErrorLabel.h"

#include "Error.h"

VLCommitErrorLabel::VLCommitErrorLabel(const QString& objectName, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setContentsMargins(10, 6, 10, 6);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    hide();
}

void VLCommitErrorLabel::showError(const ErrorPtr& error)
{
    setText(error ? error->localizedDescription() : QString());
    setVisible(bool(error));
}
