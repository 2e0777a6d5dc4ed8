#pragma once

#include <QPalette>
#include <utility>
#include <vector>

// Palettes for tests that check what is drawn in a light appearance and in a dark one.
class Appearances {
public:
    // The palette with dark grounds and light text in every role the views read.
    static QPalette dark(QPalette palette);
    // The application's current palette as "light", and the dark one made from it as "dark".
    static std::vector<std::pair<const char*, QPalette>> lightAndDark();
};
