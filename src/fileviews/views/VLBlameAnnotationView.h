#pragma once

#include "VLBlobColumnView.h"
#include "ZODivBlameCommit.h"

#include <functional>

// One row per run of lines, as tall as its lines and level with them: the commit's author, date
// and subject. A click on a run asks for its commit's popover, a double click for the commit.
class VLBlameAnnotationView : public VLBlobColumnView {
    Q_OBJECT
public:
    using CommitLookup = std::function<const ZODivBlameCommit*(const QString& commitHash)>;
    explicit VLBlameAnnotationView(QWidget* parent = nullptr);

    void setCommitLookup(CommitLookup lookup) { m_commitLookup = std::move(lookup); }
    // What the run's row reads; empty for a run whose commit is unknown.
    QString annotationText(qsizetype groupIndex) const;
    // The run's row in viewport coordinates.
    QRect rectOfGroup(qsizetype groupIndex) const;
    qsizetype selectedGroupIndex() const { return m_selectedGroupIndex; }
    void clearSelection();

Q_SIGNALS:
    void groupClicked(qsizetype groupIndex);
    void groupDoubleClicked(qsizetype groupIndex);

protected:
    void paintRows(QPainter& painter, qsizetype firstLine, qsizetype lastLine, int top) override;
    QColor backgroundColor() const override;
    QColor textColor() const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const ZODivBlameCommit* commitOfGroup(qsizetype groupIndex) const;
    static QString annotationTextWithAuthor(const ZODivBlameCommit& commit, const QString& author,
                                            const QString& summary);
    // The row's text cut to the width it is drawn in.
    QString fittedAnnotationText(qsizetype groupIndex, int width) const;

    CommitLookup m_commitLookup;
    qsizetype m_selectedGroupIndex = -1;
};
