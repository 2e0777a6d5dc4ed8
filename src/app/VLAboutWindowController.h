#pragma once

#include "KDWindowController.h"

class QPushButton;

// About Velto: the name, version and website, and the acknowledgements of the libraries Velto is
// built with, shown as a sheet over the panel.
class VLAboutWindowController : public KDWindowController {
    Q_OBJECT
public:
    VLAboutWindowController();

    QPushButton* acknowledgementsButton() const { return m_acknowledgementsButton; }
    void showAcknowledgements();

private:
    QPushButton* m_acknowledgementsButton;
};
