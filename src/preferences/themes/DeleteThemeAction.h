#pragma once

#include "VLAction.h"

#include <QUrl>

// Removes a theme's file. The user defaults stay: the theme controller falls back on the default
// theme when the active one is gone.
class DeleteThemeAction : public VLAction {
public:
    explicit DeleteThemeAction(QUrl fileURL);

protected:
    void main() override;

private:
    const QUrl m_fileURL;
};
