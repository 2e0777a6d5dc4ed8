#pragma once

#include "KDView.h"

// A view that fills its bounds with its background colour (the window colour at first).
class VLColoredBackgroundView : public KDView {
    Q_OBJECT
public:
    explicit VLColoredBackgroundView(QWidget* parent = nullptr);
};
