#pragma once

#include "VLMenuController.h"

#include <QPointer>

class QAction;
class QComboBox;

// Fills a menu (and selects in a pop-up) the context-line choices, the current setting checked;
// choosing one stores it in the shared setting.
class VLDiffContextLinesMenuController : public VLMenuController {
public:
    void setPopUpButton(QComboBox* popUpButton);
    void makeMenuItems();
    void selectPopUpButtonMenuItemIfNeeded();
    void reload() override { selectPopUpButtonMenuItemIfNeeded(); }
    qint64 selectedContextLineNumber() const;
    // Only a menu item whose represented object is a number changes the setting.
    void setContextLines(const QAction* sender);

private:
    QPointer<QComboBox> m_popUpButton;
};
