#pragma once

#include <QProxyStyle>

// The platform's style, except for the images of the menu bar's and tool bars' extension buttons,
// which show only when a bar overflows: they are read when first drawn (VLLazyStandardIconEngine).
// The style reads them as each bar is made, with QImageReader, which loads every image format
// plugin before it reads a PNG. A tool bar's background is drawn by the platform style in strips,
// with the same pixels: its edge lines run the window's width, and Qt's raster engine hands a fill
// of 96 spans or more (a thin line is one a pixel) to threads of its own, which the first paint
// would start.
class VLApplicationStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Over a new instance of the style of that name.
    explicit VLApplicationStyle(const QString& baseStyleName);

    // The style under the application's own, whose images VLLazyStandardIconEngine reads.
    static QStyle* imageStyle();

    QIcon standardIcon(StandardPixmap image, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    // No images on a button box's standard buttons: a desktop theme asks for them, and an alert's
    // OK would carry one that the dialogues' own buttons lack.
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    // A flat push button (a placeholder's Add, Create, Clone) that has the keyboard is ringed as a
    // borderless tool button is: the platform style draws no sign of it. So is a tab Tab moved the
    // keyboard to, which it tints as faintly as a check box.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    // A check box on a dark ground gets an outline that stands out: the platform style draws it
    // a shade darker than the window, which the dark ground swallows. A text field of several
    // lines that has the keyboard is ringed as a one-line field is; a check box's or radio
    // button's label that has it is ringed in the highlight colour.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    // A borderless tool button that has the keyboard, and a pop-up button Tab moved it to, are ringed
    // in the highlight colour: the platform style tints the one as faintly as the pointer over it
    // does and draws a thin line round the other.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    // A desktop palette that leaves the placeholder colour to the style gets the style's light
    // one, near black on a dark ground: the placeholder is then the palette's text at half
    // strength, as the style makes its own.
    void polish(QPalette& palette) override;
    using QProxyStyle::polish;
};
