#pragma once

#include <QWidget>

// Where the result box stands while nothing is chosen or hinted: a dashed rounded outline with a
// line of text.
class VLMergeViewEmptyItemView : public QWidget {
    Q_OBJECT
public:
    explicit VLMergeViewEmptyItemView(QWidget* parent = nullptr);
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
