#pragma once

class QImage;
class QString;

// What tests do with the pictures they take of what they draw.
namespace Screenshots {

// The distinct colours of one pixel in `step` along each side: a blank picture has one or two.
int colourCount(const QImage& image, int step = 2);
// Keeps a window's picture to be looked at: "velto-<name>.png" in the build folder, and
// "<name>.png" under VELTO_SCREENSHOT_DIR when that is set.
void keep(const QImage& image, const QString& name);

} // namespace Screenshots
