#pragma once

#include "VLTouchBarItem.h"

// A text of the Touch Bar strip, of a fixed width; the item's text is what it shows.
class VLLabelTouchBarItem : public VLTouchBarItem {
    Q_OBJECT
public:
    VLLabelTouchBarItem(const QString& identifier, int width, Qt::Alignment alignment, QObject* parent = nullptr);

    QWidget* makeView(QWidget* parent) override;

private:
    int m_width;
    Qt::Alignment m_alignment;
};
