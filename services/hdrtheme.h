// Style-sheet placeholders of the colour theme.
#pragma once

#include <QString>

namespace HDRTheme
{
// Replaces every theme placeholder (#STYLE_BACKGROUND+3, #STYLE_MAINCOLOR-2,
// STYLE_BORDERRADIUS-1, ...) of a style sheet with the current theme's values.
QString ReplacePlaceholders(const QString& styleSheet);
}  // namespace HDRTheme
