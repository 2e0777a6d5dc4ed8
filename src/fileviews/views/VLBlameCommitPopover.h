#pragma once

#include "ZODivBlameCommit.h"

#include <QFrame>

class QLabel;

// The commit of one annotation beside it: hash, author, date and subject. Closes when the user
// clicks anywhere else.
class VLBlameCommitPopover : public QFrame {
    Q_OBJECT
public:
    explicit VLBlameCommitPopover(QWidget* parent = nullptr);

    const ZODivBlameCommit& commit() const { return m_commit; }
    void setCommit(const ZODivBlameCommit& commit);
    // Shown to the left of the rectangle (global coordinates), or to its right without room there.
    void showBesideRect(const QRect& rect);
    QString hashText() const;
    QString authorText() const;
    QString dateText() const;
    QString subjectText() const;

private:
    ZODivBlameCommit m_commit;
    QLabel* m_hashLabel;
    QLabel* m_authorLabel;
    QLabel* m_dateLabel;
    QLabel* m_subjectLabel;
};
