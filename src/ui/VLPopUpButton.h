#pragma once

#include <QPushButton>

class QStyleOptionComboBox;

// A button that opens its menu, drawn and sized as the combo boxes of the forms it sits in: its
// choice reads from the left, with the arrow at the right.
class VLPopUpButton : public QPushButton {
    Q_OBJECT
public:
    explicit VLPopUpButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void initStyleOption(QStyleOptionComboBox* option) const;
};
