// A flat toolbar button with a glyph: no frame until the pointer is over it, the
// hand cursor, no focus. A glyph strip of four frames gives the normal, disabled,
// pressed and held-down looks; a single glyph serves all four.
#pragma once

#include <QPixmap>
#include <QToolButton>

#include <array>

namespace huntfield {

class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    // glyphs holds `frames` (1 or 4) pictures of equal width side by side; the
    // colour of its bottom-left pixel is drawn transparent. A null image draws none.
    // A strip with a device pixel ratio above 1 gives glyphs of that ratio.
    SpeedButton(const QImage &glyphs, int frames, const QString &hint, QWidget *parent);

    // The picture for the button's present state.
    const QPixmap &CurrentGlyph() const;
    // What a click with the left mouse button does, for an assistive tool's
    // press: WentDown, then the click.
    void Press();

signals:
    // Any mouse button, or a press, went down on the button, before any click.
    void WentDown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    enum Look { Normal, Disabled, Pressed, HeldDown };
    std::array<QPixmap, 4> glyphs_;
};

}  // namespace huntfield
