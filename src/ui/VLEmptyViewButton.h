#pragma once

#include "NotificationCenter.h"

#include <QPushButton>
#include <functional>
#include <memory>

// A borderless button of a placeholder, its title in the secondary text colour (fainter while
// disabled).
class VLEmptyViewButton : public QPushButton {
    Q_OBJECT
public:
    static std::unique_ptr<VLEmptyViewButton> buttonWithTitle(const QString& title,
                                                              std::function<void()> action);
    explicit VLEmptyViewButton(const QString& title, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyViewStyles();

    ObserverToken m_viewStylesObserver;
};
