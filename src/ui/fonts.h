#pragma once
// The font of the windows: Tahoma, which the captions were sized for, when the
// system has it, or the metric-compatible Tahoma of the Debian package
// fonts-wine when that is installed; the system's sans otherwise.

#include <QString>

// The family to use for the windows. The first call loads the font files of
// fonts-wine into the application when they are present; it needs the
// application object.
QString WindowFontFamily();
