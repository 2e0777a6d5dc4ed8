#include "ThemeReaderV01.h"

#include "ColorInfoReaderV01.h"
#include "ThemeReaderV3.h"

VLThemePtr ThemeReaderV01::themeFromDictionary(const QVariantMap& dictionary)
{
    // Their members are those of version 3; only their colours have an older form.
    return ThemeReaderV3::themeFromDictionary(dictionary, &ColorInfoReaderV01::colorInfoFromDictionary);
}
