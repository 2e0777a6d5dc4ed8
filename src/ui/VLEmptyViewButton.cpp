#include "VLEmptyViewButton.h"

#include "Assert.h"
#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

#include <QPalette>

std::unique_ptr<VLEmptyViewButton> VLEmptyViewButton::buttonWithTitle(const QString& title,
                                                                      std::function<void()> action)
{
    VL_PARAMETER_ASSERT(action, "action");
    auto button = std::make_unique<VLEmptyViewButton>(title);
    connect(button.get(), &QPushButton::clicked, button.get(), [action = std::move(action)] { action(); });
    return button;
}

VLEmptyViewButton::VLEmptyViewButton(const QString& title, QWidget* parent)
    : QPushButton(title, parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    QPalette palette = this->palette();
    palette.setColor(QPalette::ButtonText, VLViewStyles::general().secondaryTextColor);
    setPalette(palette);
}
