/*
 * Offers the same context-line choices in a menu and in a combo box, both reading and writing one
 * shared setting. A choice travels as the number stored with its item, never as its title, so
 * translated titles do not matter.
 */
#include "VLDiffContextLinesMenuController.h"

#include "VLDiffContextLinesMenuGenerator.h"
#include "VLMenuItem.h"
#include "VLRepositoryViewSettingsController.h"

#include <QComboBox>
#include <QMenu>

void VLDiffContextLinesMenuController::setPopUpButton(QComboBox* popUpButton)
{
    m_popUpButton = popUpButton;
    if (!m_popUpButton)
        return;
    m_popUpButton->clear();
    for (const int contextLines : VLDiffContextLinesMenuGenerator::contextLineChoices())
        m_popUpButton->addItem(VLDiffContextLinesMenuGenerator::titleForContextLines(contextLines),
                               contextLines);
    // The activated signal comes only from the user's choice, so selecting a row in code does not
    // write the setting back.
    QObject::connect(m_popUpButton, &QComboBox::activated, m_popUpButton, [this](int index) {
        VLRepositoryViewSettingsController::sharedController().setDiffContextLines(
            m_popUpButton->itemData(index).toLongLong());
    });
    selectPopUpButtonMenuItemIfNeeded();
}

void VLDiffContextLinesMenuController::makeMenuItems()
{
    QMenu* target = menu();
    if (!target)
        return;
    // Clearing deletes the actions the menu owns along with their connections, so the menu can be
    // filled repeatedly without duplicates.
    target->clear();
    const qint64 selected = selectedContextLineNumber();
    for (const int contextLines : VLDiffContextLinesMenuGenerator::contextLineChoices()) {
        QAction* item =
            target->addAction(VLDiffContextLinesMenuGenerator::titleForContextLines(contextLines));
        item->setData(contextLines);
        item->setCheckable(true);
        item->setChecked(contextLines == selected);
        QObject::connect(item, &QAction::triggered, item, [this, item] { setContextLines(item); });
    }
}

void VLDiffContextLinesMenuController::selectPopUpButtonMenuItemIfNeeded()
{
    // A setting that is not among the choices, such as 12, makes findData() return -1, which
    // leaves the combo box with nothing selected.
    if (m_popUpButton)
        m_popUpButton->setCurrentIndex(m_popUpButton->findData(int(selectedContextLineNumber())));
}

qint64 VLDiffContextLinesMenuController::selectedContextLineNumber() const
{
    return VLRepositoryViewSettingsController::sharedController().diffContextLines();
}

void VLDiffContextLinesMenuController::setContextLines(const QAction* sender)
{
    if (const std::optional<qint64> value = VLMenuItem::contextLineValue(sender))
        VLRepositoryViewSettingsController::sharedController().setDiffContextLines(*value);
}
