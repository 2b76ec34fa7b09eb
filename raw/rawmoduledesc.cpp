// The RAW adjust window's two description tables.
#include "raw/rawmoduledesc.h"

// Fills the constant tables from which the controls of the RAW values are described. Each
// constructor appends its rows through Add, and the order of the calls is the index order GetDesc
// uses. Together the tables give each of the 48 floats exactly one control: 45 sliders here and
// three spin boxes for the white balance colours; the two flags have no row. The sliders follow
// the enumeration without those three, so after row 0 the row index is the enumerator minus 3.
// Texts pass through tr during construction, so they keep the language that was active then.
CRawModuleSliderDescContainer::CRawModuleSliderDescContainer()
{
    using D = SRawModuleData;
    // The white stop at 0.33 lies at 1000 + 0.33 * 13500 = 5455, close to the default 5700 (place
    // 0.348), so the handle starts near the neutral colour. If the range changes, the stops have
    // to move with it. This is the only slider in group 0, which it shares with the spin boxes.
    Add(SRawModuleSliderDesc(
        D::eWHITEBALANCE_TEMPERATURE, 0, tr("Temperatur"), tr("kalt"), tr("warm"), QStringLiteral("K"), 1000, 14500,
        5700, QStringLiteral("stop:0 #a0d0f0, stop:0.16 #a0d0ff, stop:0.33 #ffffff, stop:0.67 #ffc090, stop:1 #e04002"),
        tr("tooltip Raw Adjust Window Weißabgleich Temperatur"), 0));
    // The only slider without a unit. Ten whole steps make each step 1/9 of the stored fraction,
    // and the default 3 lies at 2/9, about 0.22. The right caption ends in a space that belongs to
    // the text tr looks up, so it is a different source text from the "hoch" of other rows.
    Add(SRawModuleSliderDesc(D::eDENOISE_QUALITY, 0, tr("Qualität"), tr("gering"), tr("hoch "), QString(), 1, 10, 3,
                             QStringLiteral("stop:0 #1f9f1f, stop:0.5 #9f9f1f, stop:1 #9f1f1f"),
                             tr("tooltip Raw Adjust Window EntrauschenSchärfen Qualität"), 1));
    // The stripes widen to the right, from 0.05 for the first to 0.18 for the last. The literal is
    // split inside a stop, between position and colour, so the space before the closing quote is
    // needed to keep the two apart. The gap of 15 sets this row off from the quality slider.
    Add(SRawModuleSliderDesc(
        D::eDENOISE_NOISE, 15, tr("Entrauschen"), tr("niedrig"), tr("hoch"), QStringLiteral("‰"), 0, 1000, 0,
        QStringLiteral(
            "stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #3f3f3f, stop:0.18 #bfbfbf, stop:0.26 #3f3f3f, stop:0.35 "
            "#bfbfbf, stop:0.45 #3f3f3f, stop:0.56 #bfbfbf, stop:0.68 #3f3f3f, stop:0.82 #bfbfbf, stop:1 #3f3f3f"),
        tr("tooltip Raw Adjust Window EntrauschenSchärfen Entrauschen"), 1));
    Add(SRawModuleSliderDesc(D::eDENOISE_SMOOTH, 0, tr("Glätten"), tr("rau"), tr("glatt"), QStringLiteral("‰"), 0, 1000,
                             0, QStringLiteral("stop:0 #7f7f7f, stop:1 #ffffff"),
                             tr("tooltip Raw Adjust Window EntrauschenSchärfen Glätten"), 1));
    // The groove runs from light to grey, the reverse of the smoothing row above. With 0 to 1000
    // per mille, one step changes the stored fraction by 0.001.
    Add(SRawModuleSliderDesc(D::eDENOISE_HOTPIXEL, 0, tr("Hotpixel"), tr("scharf"), tr("weich"), QStringLiteral("‰"), 0,
                             1000, 0, QStringLiteral("stop:0 #efefef, stop:1 #7f7f7f"),
                             tr("tooltip Raw Adjust Window EntrauschenSchärfen Hotpixel"), 1));
    // The stripes mirror those of the noise row: each stop is 1 minus its counterpart there, as
    // 0.18 is to 0.82, so they narrow towards the right. A change to one pattern needs the same
    // change in the other to keep them matched.
    Add(SRawModuleSliderDesc(
        D::eDENOISE_SHARPEN, 15, tr("Schärfen"), tr("niedrig"), tr("hoch"), QStringLiteral("‰"), 0, 1000, 0,
        QStringLiteral(
            "stop:0 #3f3f3f, stop:0.18 #bfbfbf, stop:0.32 #3f3f3f, stop:0.44 #bfbfbf, stop:0.55 #3f3f3f, stop:0.65 "
            "#bfbfbf, stop:0.74 #3f3f3f, stop:0.82 #bfbfbf, stop:0.89 #3f3f3f, stop:0.95 #bfbfbf, stop:1 #3f3f3f"),
        tr("tooltip Raw Adjust Window EntrauschenSchärfen Schärfen"), 1));
    // In the three balance rows the range is symmetric and the default 0 lies at 0.5, exactly on
    // the grey stop. A stored 0.75 means 50 % towards the right-hand colour, and a stored 0 means
    // the full left-hand colour, not neutral.
    Add(SRawModuleSliderDesc(D::eCOLORBALANCE_MG, 0, tr("Magenta/Grün"), tr("Magenta"), tr("Grün"), QStringLiteral("%"),
                             -100, 100, 0, QStringLiteral("stop:0 #ff00ff, stop:0.5 #7f7f7f, stop:1 #00ff00"),
                             tr("tooltip Raw Adjust Window Farbbalance MagentaGrün"), 2));
    Add(SRawModuleSliderDesc(D::eCOLORBALANCE_CR, 0, tr("Cyan/Rot"), tr("Cyan"), tr("Rot"), QStringLiteral("%"), -100,
                             100, 0, QStringLiteral("stop:0 #00ffff, stop:0.5 #7f7f7f, stop:1 #ff0000"),
                             tr("tooltip Raw Adjust Window Farbbalance CyanRot"), 2));
    Add(SRawModuleSliderDesc(D::eCOLORBALANCE_YB, 0, tr("Gelb/Blau"), tr("Gelb"), tr("Blau"), QStringLiteral("%"), -100,
                             100, 0, QStringLiteral("stop:0 #ffff00, stop:0.5 #7f7f7f, stop:1 #0000ff"),
                             tr("tooltip Raw Adjust Window Farbbalance GelbBlau"), 2));
    // One-sided range: the default 0 is the left end, so here a stored 0 does mean no effect,
    // unlike in the symmetric rows that follow.
    Add(SRawModuleSliderDesc(D::eEXPOSE_BRILLIANCE, 0, tr("Brillianz"), tr("normal"), tr("brilliant"),
                             QStringLiteral("%"), 0, 100, 0, QStringLiteral("stop:0 #7f7f7f, stop:1 #ffffff"),
                             tr("tooltip Raw Adjust Window Belichtung Brillianz"), 3));
    // The title speaks of brightness while the enumerator says gamma. The title is display text
    // and can change freely; the enumerator's name is the key in profiles and cannot.
    Add(SRawModuleSliderDesc(D::eEXPOSE_GAMMA, 0, tr("Helligkeit"), tr("dunkel"), tr("hell"), QStringLiteral("%"), -100,
                             100, 0, QStringLiteral("stop:0 #0f0f0f, stop:1 #efefef"),
                             tr("tooltip Raw Adjust Window Belichtung Helligkeit"), 3));
    Add(SRawModuleSliderDesc(D::eEXPOSE_CONTRAST, 0, tr("Kontrast"), tr("gering"), tr("hoch"), QStringLiteral("%"),
                             -100, 100, 0, QStringLiteral("stop:0 #7f7f7f, stop:1 #ffffff"),
                             tr("tooltip Raw Adjust Window Belichtung Kontrast"), 3));
    // The gap of 15 separates the shadows and lights pair from the overall exposure sliders. Both
    // titles return in later groups, so a row must be identified by its enumerator, not by its
    // title.
    Add(SRawModuleSliderDesc(D::eEXPOSE_SHADOWS, 15, tr("Schatten"), tr("dunkler"), tr("heller"), QStringLiteral("%"),
                             -100, 100, 0, QStringLiteral("stop:0 #000000, stop:1 #bfbfbf"),
                             tr("tooltip Raw Adjust Window Belichtung Schatten"), 3));
    Add(SRawModuleSliderDesc(D::eEXPOSE_LIGHTS, 0, tr("Lichter"), tr("dunkler"), tr("heller"), QStringLiteral("%"),
                             -100, 100, 0, QStringLiteral("stop:0 #404040, stop:1 #ffffff"),
                             tr("tooltip Raw Adjust Window Belichtung Lichter"), 3));
    // Black point and white point split the scale at 50: this row covers 0 to 50, the next 50 to
    // 100, so the black point cannot pass the white point. The same stored 0.5 means 25 % here and
    // 75 % there.
    Add(SRawModuleSliderDesc(D::eEXPOSE_BLACKPOINT, 15, tr("Schwarzpunkt"), tr("schwarz"), tr("grau"),
                             QStringLiteral("%"), 0, 50, 0, QStringLiteral("stop:0 #000000, stop:1 #7f7f7f"),
                             tr("tooltip Raw Adjust Window Belichtung Schwarzpunkt"), 3));
    // The default is the upper end, so its place is 1. A record fresh from Clr holds 0 and
    // therefore stands at 50 %, far from the default.
    Add(SRawModuleSliderDesc(D::eEXPOSE_WHITEPOINT, 0, tr("Weißpunkt"), tr("grau"), tr("weiß"), QStringLiteral("%"), 50,
                             100, 100, QStringLiteral("stop:0 #808080, stop:1 #ffffff"),
                             tr("tooltip Raw Adjust Window Belichtung Weißpunkt"), 3));
    // The range is lopsided, so the neutral 0 lies at 100 / 400 = 0.25 and not in the middle.
    // Stops in pairs 0.001 apart, such as 0.2 and 0.201, give five flat bands with hard edges
    // instead of a smooth gradient.
    Add(SRawModuleSliderDesc(
        D::eDETAIL_CLARITY, 0, tr("Klarheit"), tr("weich"), tr("klar"), QStringLiteral("%"), -100, 300, 0,
        QStringLiteral("stop:0 #7f7f7f, stop:0.2 #7f7f7f, stop:0.201 #6f6f6f, stop:0.4 #6f6f6f, stop:0.401 #8f8f8f, "
                       "stop:0.6 #8f8f8f, stop:0.601 #5f5f5f, stop:0.8 #5f5f5f, stop:0.801 #9f9f9f, stop:1.0 #9f9f9f"),
        tr("tooltip Raw Adjust Window Detail Klarheit"), 4));
    // This row and the next two range over 0 to 200 around a default of 100, place 0.5. The small
    // gap of 5 keeps them visibly attached to the clarity slider above.
    Add(SRawModuleSliderDesc(D::eDETAIL_CLARITY_SHADOWS, 5, tr("Schatten"), tr("schwach"), tr("stark"),
                             QStringLiteral("%"), 0, 200, 100, QStringLiteral("stop:0 #1f1f1f, stop:1 #3f3f3f"),
                             tr("tooltip Raw Adjust Window Detail Klarheit Schatten"), 4));
    Add(SRawModuleSliderDesc(D::eDETAIL_CLARITY_MIDTONES, 0, tr("Mitteltöne"), tr("schwach"), tr("stark"),
                             QStringLiteral("%"), 0, 200, 100, QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"),
                             tr("tooltip Raw Adjust Window Detail Klarheit Mitteltöne"), 4));
    Add(SRawModuleSliderDesc(D::eDETAIL_CLARITY_LIGHTS, 0, tr("Lichter"), tr("schwach"), tr("stark"),
                             QStringLiteral("%"), 0, 200, 100, QStringLiteral("stop:0 #bfbfbf, stop:1 #efefef"),
                             tr("tooltip Raw Adjust Window Detail Klarheit Lichter"), 4));
    // Built like the clarity row but with nine narrower bands. The range is the same, so neutral
    // is again 0.25. The gap of 20, the largest in the table, divides group 4 into its clarity and
    // microdetail halves.
    Add(SRawModuleSliderDesc(
        D::eDETAIL_MICRODETAIL, 20, tr("Mikrodetails"), tr("gering"), tr("hoch"), QStringLiteral("%"), -100, 300, 0,
        QStringLiteral("stop:0 #7f7f7f, stop:0.11 #7f7f7f, stop:0.111 #6f6f6f, stop:0.22 #6f6f6f, stop:0.221 #8f8f8f, "
                       "stop:0.33 #8f8f8f, stop:0.331 #5f5f5f, stop:0.44 #5f5f5f, stop:0.441 #9f9f9f, stop:0.55 "
                       "#9f9f9f, stop:0.551 #4f4f4f, stop:0.66 #4f4f4f, stop:0.661 #afafaf, stop:0.77 #afafaf, "
                       "stop:0.771 #3f3f3f, stop:0.88 #3f3f3f, stop:0.881 #bfbfbf, stop:1.0 #bfbfbf"),
        tr("tooltip Raw Adjust Window Detail Mikrodetails"), 4));
    // The three rows from here repeat the clarity tone rows in range, default, gaps and colours.
    // Only the enumerators and tool tips tell them apart, so take care to edit the intended set.
    Add(SRawModuleSliderDesc(D::eDETAIL_MICRODETAIL_SHADOWS, 5, tr("Schatten"), tr("schwach"), tr("stark"),
                             QStringLiteral("%"), 0, 200, 100, QStringLiteral("stop:0 #1f1f1f, stop:1 #3f3f3f"),
                             tr("tooltip Raw Adjust Window Detail Mikrodetails Schatten"), 4));
    Add(SRawModuleSliderDesc(D::eDETAIL_MICRODETAIL_MIDTONES, 0, tr("Mitteltöne"), tr("schwach"), tr("stark"),
                             QStringLiteral("%"), 0, 200, 100, QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"),
                             tr("tooltip Raw Adjust Window Detail Mikrodetails Mitteltöne"), 4));
    Add(SRawModuleSliderDesc(D::eDETAIL_MICRODETAIL_LIGHTS, 0, tr("Lichter"), tr("schwach"), tr("stark"),
                             QStringLiteral("%"), 0, 200, 100, QStringLiteral("stop:0 #bfbfbf, stop:1 #efefef"),
                             tr("tooltip Raw Adjust Window Detail Mikrodetails Lichter"), 4));
    // The title is shortened and the tool tip's text names the correction in full. The default 0
    // is the left end, at the red stop.
    Add(SRawModuleSliderDesc(
        D::eCOLOR_ABERRATION, 0, tr("Aberrationsk."), tr("gering"), tr("hoch"), QStringLiteral("%"), 0, 100, 0,
        QStringLiteral("stop:0 #ff0000, stop:0.16 #3fff3f, stop:0.33 #7f7fff, stop:0.50 #7e7e7e, stop:1 #ffffff"),
        tr("tooltip Raw Adjust Window Farbe Aberrationskorrektur"), 5));
    // Same range as clarity but with default 100, so the handle starts at 200 / 400 = 0.5. A
    // stored 0.25 means 0 % in both rows, yet is the default only for clarity.
    Add(SRawModuleSliderDesc(D::eCOLOR_INTENSITY, 15, tr("Leuchtkraft"), tr("niedrig"), tr("hoch"), QStringLiteral("%"),
                             -100, 300, 100,
                             QStringLiteral("stop:0 #7f7f7f, stop:0.5 #7f7fff, stop:0.75 #7fff7f, stop:1 #ff0000"),
                             tr("tooltip Raw Adjust Window Farbe Leuchtkraft"), 5));
    // The default 0 falls on the blue stop at 0.5, and the green stop at 0.75 corresponds to +50
    // %. The lights row below has the same stop positions with lighter colours on the left.
    Add(SRawModuleSliderDesc(D::eCOLOR_SHADOWS, 0, tr("Schatten"), tr("farblos"), tr("farbig"), QStringLiteral("%"),
                             -100, 100, 0,
                             QStringLiteral("stop:0 #3f3f3f, stop:0.5 #5f5fcf, stop:0.75 #5fcf5f, stop:1 #cf0000"),
                             tr("tooltip Raw Adjust Window Farbe Schatten"), 5));
    Add(SRawModuleSliderDesc(D::eCOLOR_LIGHTS, 0, tr("Lichter"), tr("farblos"), tr("farbig"), QStringLiteral("%"), -100,
                             100, 0,
                             QStringLiteral("stop:0 #ffffff, stop:0.5 #7f7fcf, stop:0.75 #7fcf7f, stop:1 #cf0000"),
                             tr("tooltip Raw Adjust Window Farbe Lichter"), 5));
    // The eight palette rows share range, default and captions. Each groove runs from the same
    // grey to the colour of its row, so a handle at the default stands halfway, at 0.5, and not on
    // the grey.
    Add(SRawModuleSliderDesc(D::ePALETTE_RED, 0, tr("Rot"), tr("schwach"), tr("stark"), QStringLiteral("%"), -100, 100,
                             0, QStringLiteral("stop:0 #7f7f7f, stop:1 #ff0000"),
                             tr("tooltip Raw Adjust Window Palette Rot"), 6));
    Add(SRawModuleSliderDesc(D::ePALETTE_ORANGE, 0, tr("Orange"), tr("schwach"), tr("stark"), QStringLiteral("%"), -100,
                             100, 0, QStringLiteral("stop:0 #7f7f7f, stop:1 #ff7f00"),
                             tr("tooltip Raw Adjust Window Palette Orange"), 6));
    Add(SRawModuleSliderDesc(D::ePALETTE_YELLOW, 0, tr("Gelb"), tr("schwach"), tr("stark"), QStringLiteral("%"), -100,
                             100, 0, QStringLiteral("stop:0 #7f7f7f, stop:1 #ffff00"),
                             tr("tooltip Raw Adjust Window Palette Gelb"), 6));
    Add(SRawModuleSliderDesc(D::ePALETTE_GREEN, 0, tr("Grün"), tr("schwach"), tr("stark"), QStringLiteral("%"), -100,
                             100, 0, QStringLiteral("stop:0 #7f7f7f, stop:1 #00ff00"),
                             tr("tooltip Raw Adjust Window Palette Grün"), 6));
    // Named cyan in the enumeration but titled sky blue, with a groove ending in #007fff; the cyan
    // of the balance slider is #00ffff.
    Add(SRawModuleSliderDesc(D::ePALETTE_CYAN, 0, tr("Himmelblau"), tr("schwach"), tr("stark"), QStringLiteral("%"),
                             -100, 100, 0, QStringLiteral("stop:0 #7f7f7f, stop:1 #007fff"),
                             tr("tooltip Raw Adjust Window Palette Himmelblau"), 6));
    Add(SRawModuleSliderDesc(D::ePALETTE_BLUE, 0, tr("Königsblau"), tr("schwach"), tr("stark"), QStringLiteral("%"),
                             -100, 100, 0, QStringLiteral("stop:0 #7f7f7f, stop:1 #0000ff"),
                             tr("tooltip Raw Adjust Window Palette Königsblau"), 6));
    Add(SRawModuleSliderDesc(D::ePALETTE_PURPLE, 0, tr("Violett"), tr("schwach"), tr("stark"), QStringLiteral("%"),
                             -100, 100, 0, QStringLiteral("stop:0 #7f7f7f, stop:1 #7f00ff"),
                             tr("tooltip Raw Adjust Window Palette Violett"), 6));
    Add(SRawModuleSliderDesc(D::ePALETTE_MAGENTA, 0, tr("Magenta"), tr("schwach"), tr("stark"), QStringLiteral("%"),
                             -100, 100, 0, QStringLiteral("stop:0 #7f7f7f, stop:1 #ff00ff"),
                             tr("tooltip Raw Adjust Window Palette Magenta"), 6));
    // Per mille over -1000 to 1000 gives 2000 steps, so one step is 0.0005 of the stored fraction,
    // ten times finer than a row of -100 to 100.
    Add(SRawModuleSliderDesc(D::eDISTORTION_VIGNETTE, 0, tr("Randlicht"), tr("dunkel"), tr("hell"), QStringLiteral("‰"),
                             -1000, 1000, 0, QStringLiteral("stop:0 #0f0f0f, stop:1 #efefef"),
                             tr("tooltip Raw Adjust Window Verzeichnung Randlicht"), 7));
    // The dark stop at 0.5 marks the default 0, with both directions brightening alike. The two
    // scroll rows at the end use the same groove.
    Add(SRawModuleSliderDesc(D::eDISTORTION_LENS, 15, tr("Linsenkorrektur"), tr("Tonne"), tr("Kissen"),
                             QStringLiteral("‰"), -1000, 1000, 0,
                             QStringLiteral("stop:0 #bfbfbf, stop:0.5 #3f3f3f, stop:1 #bfbfbf"),
                             tr("tooltip Raw Adjust Window Verzeichnung Linsenkorrektur"), 7));
    // The unit is minutes of arc, so the limits of 600 are 10 degrees either way. A stored 0.75 is
    // +300 minutes, or 5 degrees to the right.
    Add(SRawModuleSliderDesc(D::eDISTORTION_ROTATE, 0, tr("Drehung"), tr("links"), tr("rechts"), QStringLiteral("'"),
                             -600, 600, 0, QStringLiteral("stop:0 #7f7f7f, stop:0.5 #ffffff, stop:1 #7f7f7f"),
                             tr("tooltip Raw Adjust Window Verzeichnung Drehung"), 7));
    Add(SRawModuleSliderDesc(D::eDISTORTION_VERTICAL, 0, tr("Vertikal"), tr("vorn"), tr("hinten"), QStringLiteral("‰"),
                             -1000, 1000, 0, QStringLiteral("stop:0 #3f3f3f, stop:0.5 #bfbfbf, stop:1 #3f3f3f"),
                             tr("tooltip Raw Adjust Window Verzeichnung Vertikal"), 7));
    Add(SRawModuleSliderDesc(D::eDISTORTION_HORIZONTAL, 0, tr("Horizontal"), tr("links"), tr("rechts"),
                             QStringLiteral("‰"), -1000, 1000, 0,
                             QStringLiteral("stop:0 #3f3f3f, stop:0.5 #bfbfbf, stop:1 #3f3f3f"),
                             tr("tooltip Raw Adjust Window Verzeichnung Horizontal"), 7));
    // A scale factor rather than an offset: 1000 per mille is the original size, and the range
    // runs from half to one and a half times that. The default is therefore 1000, which again lies
    // at 0.5.
    Add(SRawModuleSliderDesc(D::eDISTORTION_ZOOM, 0, tr("Zoom"), tr("kleiner"), tr("größer"), QStringLiteral("‰"), 500,
                             1500, 1000, QStringLiteral("stop:0 #efefef, stop:0.5 #7f7f7f, stop:1 #efefef"),
                             tr("tooltip Raw Adjust Window Verzeichnung Zoom"), 7));
    // Both stops have the same colour, which makes a plain groove while the style keeps the
    // stop-list form of the other rows.
    Add(SRawModuleSliderDesc(D::eDISTORTION_ASPECT, 15, tr("Aspekt"), tr("schmal"), tr("breit"), QStringLiteral("‰"),
                             -1000, 1000, 0, QStringLiteral("stop:0 #7f7f7f, stop:1 #7f7f7f"),
                             tr("tooltip Raw Adjust Window Verzeichnung Aspekt"), 7));
    Add(SRawModuleSliderDesc(D::eDISTORTION_SCROLLH, 15, tr("Verschiebung L-R"), tr("links"), tr("rechts "),
                             QStringLiteral("‰"), -1000, 1000, 0,
                             QStringLiteral("stop:0 #bfbfbf, stop:0.5 #3f3f3f, stop:1 #bfbfbf"),
                             tr("tooltip Raw Adjust Window Verzeichnung Verschiebung L-R"), 7));
    // Last row, index 44 for enumerator 47. A slider added in the middle shifts the index of every
    // row after it, which matters to code that addresses rows by number.
    Add(SRawModuleSliderDesc(D::eDISTORTION_SCROLLV, 0, tr("Verschiebung O-U"), tr("oben"), tr("unten"),
                             QStringLiteral("‰"), -1000, 1000, 0,
                             QStringLiteral("stop:0 #bfbfbf, stop:0.5 #3f3f3f, stop:1 #bfbfbf"),
                             tr("tooltip Raw Adjust Window Verzeichnung Verschiebung O-U"), 7));
}

// Rows 0 to 2 hold the enumerators 1 to 3, so here the index is the enumerator minus 1. These
// descriptors carry no title, captions, unit or gap.
CRawModuleSpinBoxDescContainer::CRawModuleSpinBoxDescContainer()
{
    using D = SRawModuleData;
    // One text serves all three boxes, so the tool tip does not say which channel a box edits.
    const QString toolTip = tr("tooltip Raw Adjust Window Weißabgleich Farbe");
    // The default 255 is the upper end, place 1, and a channel of 51 is stored as 51 / 255 = 0.2.
    // Unlike the sliders' bare stop lists, the style is a complete rule with its own QSpinBox
    // selector.
    Add(SRawModuleSpinBoxDesc(D::eWHITEBALANCE_RED, 0, 255, 255,
                              QStringLiteral("QSpinBox { border-style: solid; border-width: 2px; border-color: red; }"),
                              toolTip, 0));
    // The border colour is the only thing in these rows that shows the channel, so it has to agree
    // with the enumerator.
    Add(SRawModuleSpinBoxDesc(
        D::eWHITEBALANCE_GREEN, 0, 255, 255,
        QStringLiteral("QSpinBox { border-style: solid; border-width: 2px; border-color: green; }"), toolTip, 0));
    Add(SRawModuleSpinBoxDesc(
        D::eWHITEBALANCE_BLUE, 0, 255, 255,
        QStringLiteral("QSpinBox { border-style: solid; border-width: 2px; border-color: blue; }"), toolTip, 0));
}
