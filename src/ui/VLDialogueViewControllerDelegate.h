#pragma once

class VLDialogueViewController;

// Told how a dialogue ended; the dialogue window ends its sheet accordingly.
class VLDialogueViewControllerDelegate {
public:
    virtual ~VLDialogueViewControllerDelegate() = default;
    virtual void dialogueDidSubmit(VLDialogueViewController& dialogue) = 0;
    virtual void dialogueDidCancel(VLDialogueViewController& dialogue) = 0;
    virtual void dialogueDidSubmitWithAlternateAction(VLDialogueViewController& dialogue) = 0;
};
