#pragma once

#include "ZODivBlameCommit.h"

#include <QFrame>

class QLabel;

// The commit of one annotation beside it: hash, author, date and subject. Closes when the user
// clicks anywhere else (the click still goes where it was aimed), presses Escape or leaves the
// application.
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
    // Empty but where a shallow clone's history stops at the commit.
    QString noteText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZODivBlameCommit m_commit;
    QLabel* m_hashLabel;
    QLabel* m_authorLabel;
    QLabel* m_dateLabel;
    QLabel* m_subjectLabel;
    QLabel* m_noteLabel;
};
