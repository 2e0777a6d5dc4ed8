#pragma once

#include "VLColoredBackgroundView.h"

// The plain background of placeholders, in the content background colour.
class VLEmptyView : public VLColoredBackgroundView {
    Q_OBJECT
public:
    explicit VLEmptyView(QWidget* parent = nullptr);
};
