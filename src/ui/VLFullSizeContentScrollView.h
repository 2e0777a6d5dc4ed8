#pragma once

#include <QScrollArea>

// The scroll view of content that fills a full-size content view: frameless and resizing its
// document to the visible width. Its content insets stay zero, as no title bar overlaps it in Qt.
class VLFullSizeContentScrollView : public QScrollArea {
    Q_OBJECT
public:
    explicit VLFullSizeContentScrollView(QWidget* parent = nullptr);
};
