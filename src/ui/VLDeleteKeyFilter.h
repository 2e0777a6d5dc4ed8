#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Delete and Backspace on a list ask to delete its selected rows, as the Delete command does. The
// handler answers whether anything was selected to delete; only then is the key taken.
class VLDeleteKeyFilter : public QObject {
    Q_OBJECT
public:
    // Installed on the list, which owns it.
    VLDeleteKeyFilter(QWidget* list, std::function<bool()> deleteSelection);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool()> m_deleteSelection;
};
