#pragma once

#include "UserWorkWindowFixture.h"
#include "VLApplicationStyle.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

// The main window drawn by the application's own style, as Velto's start sets it; the palette and
// style the test began with come back after it.
class ApplicationStyleWindowFixture : public UserWorkWindowFixture {
protected:
    void SetUp() override
    {
        UserWorkWindowFixture::SetUp();
        m_palette = QApplication::palette();
        m_styleName = QApplication::style()->name();
        QApplication::setStyle(new VLApplicationStyle(m_styleName));
    }
    void TearDown() override
    {
        UserWorkWindowFixture::TearDown();
        QApplication::setPalette(m_palette);
        QApplication::setStyle(m_styleName);
    }

    const QPalette& startingPalette() const { return m_palette; }

private:
    QPalette m_palette;
    QString m_styleName;
};
