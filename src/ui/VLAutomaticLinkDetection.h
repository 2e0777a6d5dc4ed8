#pragma once

class QTextEdit;

// Replaces every "(address):[label]" in the text view by the label alone, as a link to the
// address in the font found there (the application font when none) and the general link colour;
// links show the pointing-hand cursor. A text that is no valid URL stays as it is.
void detectAndAddLinks(QTextEdit& textView);
