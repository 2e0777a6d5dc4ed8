#pragma once

#include <QObject>

// Up or Down in a list where nothing is chosen chooses the row the keyboard rests on rather than
// the row past it: a list given the keyboard makes its first row current without choosing it, so
// the first Down went to the second row and the first could be reached only by coming back.
// Installed on the application.
class VLItemViewArrowKeyFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
