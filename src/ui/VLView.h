#pragma once

#include "KDView.h"

// A plain view that fills its bounds with its background colour.
class VLView : public KDView {
    Q_OBJECT
public:
    explicit VLView(QWidget* parent = nullptr);
};
