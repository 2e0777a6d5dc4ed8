#pragma once

#include "VLApplicationInitializing.h"

#include <QUrl>

// The start-up step of the themes: the themes folder, old theme files converted, a readable file
// of each of the six built-ins (PrepareThemesFolderOperation, on the theme queue), then on the main
// thread the two active-theme defaults naming loadable themes, and the theme controller. A start
// where all is in place writes nothing and posts nothing. It never fails start-up, nor waits.
class VLThemesInitializer : public VLApplicationInitializing {
public:
    VLThemesInitializer();
    explicit VLThemesInitializer(QUrl themesFolderURL);

    bool initialize(ErrorPtr* error) override;
    // The steps before the controller, waited for (tests); false at the first write that failed.
    bool prepareThemesFolder(ErrorPtr* error);

private:
    const QUrl m_themesFolderURL;
};
