#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>

class QAbstractItemView;
class QModelIndex;
class QWidget;

// The paints of a list's rows, each looked at once it is done: when the first rows and the last
// row showed, in seconds of the clock, which the bench starts.
class BenchRowPaintWatcher : public QObject {
public:
    static bool showsRow(QAbstractItemView& view, const QModelIndex& index);

    QWidget* viewport = nullptr;
    std::function<bool()> showsFirstRow;
    std::function<bool()> showsLastRow;
    QElapsedTimer clock;
    double firstRowSeconds = -1;
    double lastRowSeconds = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
