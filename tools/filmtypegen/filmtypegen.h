// HDRFilmTypeGen: turns the film table (filmtypes.table) into the film list
// "filmtypes.xml" that the post-processing dock reads from the "settings"
// folder. The table holds one film a line,
//   film <name> | <17 numbers>
// in the order gradation, brightness, contrast, denoisesharp, saturation,
// temperature, grainstrength, grainsize, pal_red, pal_ora, pal_yel, pal_grn,
// pal_cya, pal_blu, pal_pur, pal_mag, infrared, or "separator" for a line
// between two groups of films; '#' starts a comment. The first film is the
// entry for no film type.
#pragma once

#include <QByteArray>
#include <QString>

namespace HDRFilmTypeGen
{
// The XML text of the table; empty with *error set when a line is malformed.
QByteArray Generate(const QString& table, QString* error);
}  // namespace HDRFilmTypeGen
