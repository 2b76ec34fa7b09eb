<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>Tonemapping Fattal</source>
        <translation>Tone mapping Fattal</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>klein</source>
        <translation>small</translation>
    </message>
    <message>
        <source>groß</source>
        <translation>large</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>low</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>Lichtkompression</source>
        <translation>Light compression</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>low</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>Makrodetail</source>
        <translation>Macro detail</translation>
    </message>
    <message>
        <source>Mikrodetail</source>
        <translation>Micro detail</translation>
    </message>
    <message>
        <source>Maskierung</source>
        <translation>Masking</translation>
    </message>
    <message>
        <source>Tonemapping Mittelwert</source>
        <translation>Tone mapping mean</translation>
    </message>
    <message>
        <source>Tonemapping Mittelwert-Exponent</source>
        <translation>Tone mapping mean exponent</translation>
    </message>
    <message>
        <source>Tonemapping Sigmoid</source>
        <translation>Tone mapping sigmoid</translation>
    </message>
    <message>
        <source>Tonemapping Surreal</source>
        <translation>Tone mapping surreal</translation>
    </message>
    <message>
        <source>Tonemapping Intensiv</source>
        <translation>Tone mapping intense</translation>
    </message>
    <message>
        <source>Kantenverstärker</source>
        <translation>Edge enhancer</translation>
    </message>
    <message>
        <source>Farbton Kantenverstärker</source>
        <translation>Hue edge enhancer</translation>
    </message>
    <message>
        <source>Farbton</source>
        <translation>Hue</translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation>Sharpen</translation>
    </message>
    <message>
        <source>Stärke</source>
        <translation>Strength</translation>
    </message>
    <message>
        <source>Schärfen Luminance (HD)</source>
        <translation>Sharpen luminance (HD)</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Denoise</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>sharp</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>Entrauschen (Median)</source>
        <translation>Denoise (median)</translation>
    </message>
    <message>
        <source>Himmel entrauschen</source>
        <translation>Denoise sky</translation>
    </message>
    <message>
        <source>Himmelfarbe</source>
        <translation>Sky colour</translation>
    </message>
    <message>
        <source>Entrauschen (Min-Max)</source>
        <translation>Denoise (min-max)</translation>
    </message>
    <message>
        <source>Entrauschen (Iterativ)</source>
        <translation>Denoise (iterative)</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Iterations</translation>
    </message>
    <message>
        <source>Drehung</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Winkel</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>links</source>
        <translation>left</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>right</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Twist</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>1:1</source>
        <translation>1:1</translation>
    </message>
    <message>
        <source>2-fach</source>
        <translation>2×</translation>
    </message>
    <message>
        <source>Zentrum</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Perspektive korrigieren</source>
        <translation>Correct perspective</translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>oben</source>
        <translation>top</translation>
    </message>
    <message>
        <source>unten</source>
        <translation>bottom</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Linsenkorrektur</source>
        <translation>Lens correction</translation>
    </message>
    <message>
        <source>Tonne</source>
        <translation>Barrel</translation>
    </message>
    <message>
        <source>Kissen</source>
        <translation>Pincushion</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Airbag</source>
        <translation>Airbag</translation>
    </message>
    <message>
        <source>Verzerrung</source>
        <translation>Distortion</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Dynamische Helligkeit</source>
        <translation>Dynamic brightness</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>bright</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>automatischer Schwarz/Weißpunkt</source>
        <translation>Automatic black/white point</translation>
    </message>
    <message>
        <source>gewogener Schwarz/Weißpunkt</source>
        <translation>Weighted black/white point</translation>
    </message>
    <message>
        <source>Spreizung</source>
        <translation>Spread</translation>
    </message>
    <message>
        <source>Helligkeit Kontrast Gamma</source>
        <translation>Brightness contrast gamma</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Gamma Korrektur</source>
        <translation>Gamma correction</translation>
    </message>
    <message>
        <source>Licht/Schatten anpassen</source>
        <translation>Adjust highlights/shadows</translation>
    </message>
    <message>
        <source>Lichter abschneiden</source>
        <translation>Clip highlights</translation>
    </message>
    <message>
        <source>Schatten abschneiden</source>
        <translation>Clip shadows</translation>
    </message>
    <message>
        <source>Lichter anpassen</source>
        <translation>Adjust highlights</translation>
    </message>
    <message>
        <source>Schatten anpassen</source>
        <translation>Adjust shadows</translation>
    </message>
    <message>
        <source>manueller Schwarz/Weißpunkt</source>
        <translation>Manual black/white point</translation>
    </message>
    <message>
        <source>Schwarzpunkt</source>
        <translation>Black point</translation>
    </message>
    <message>
        <source>Weißpunkt</source>
        <translation>White point</translation>
    </message>
    <message>
        <source>Vignettierung</source>
        <translation>Vignetting</translation>
    </message>
    <message>
        <source>hart</source>
        <translation>hard</translation>
    </message>
    <message>
        <source>Seitenverhältnis</source>
        <translation>Aspect ratio</translation>
    </message>
    <message>
        <source>Kreis</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>Motiv</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Gradationskurve</source>
        <translation>Tone curve</translation>
    </message>
    <message>
        <source>Graustufenumwandlung</source>
        <translation>Greyscale conversion</translation>
    </message>
    <message>
        <source>Rotanteil</source>
        <translation>Red share</translation>
    </message>
    <message>
        <source>Gelbanteil</source>
        <translation>Yellow share</translation>
    </message>
    <message>
        <source>Grünanteil</source>
        <translation>Green share</translation>
    </message>
    <message>
        <source>Cyananteil</source>
        <translation>Cyan share</translation>
    </message>
    <message>
        <source>Blauanteil</source>
        <translation>Blue share</translation>
    </message>
    <message>
        <source>Violettanteil</source>
        <translation>Violet share</translation>
    </message>
    <message>
        <source>Körnung hinzufügen</source>
        <translation>Add grain</translation>
    </message>
    <message>
        <source>Körnung</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>Bleach Bypass</source>
        <translation>Bleach bypass</translation>
    </message>
    <message>
        <source>Entfärbung</source>
        <translation>Desaturation</translation>
    </message>
    <message>
        <source>Veiling Glare</source>
        <translation>Veiling glare</translation>
    </message>
    <message>
        <source>Local Contrast</source>
        <translation>Local contrast</translation>
    </message>
    <message>
        <source>Weicher Kontrast</source>
        <translation>Soft contrast</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>Originalbild einblenden</source>
        <translation>Blend in original</translation>
    </message>
    <message>
        <source>invers</source>
        <translation>inverse</translation>
    </message>
    <message>
        <source>automatischer lokaler Weißabgleich</source>
        <translation>Automatic local white balance</translation>
    </message>
    <message>
        <source>chromatische Aberrationen korrigieren</source>
        <translation>Correct chromatic aberrations</translation>
    </message>
    <message>
        <source>Farbleuchtkraft</source>
        <translation>Colour vibrance</translation>
    </message>
    <message>
        <source>Farbtemperatur</source>
        <translation>Colour temperature</translation>
    </message>
    <message>
        <source>Temperatur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>kalt</source>
        <translation>cold</translation>
    </message>
    <message>
        <source>warm</source>
        <translation>warm</translation>
    </message>
    <message>
        <source>graue Tinte</source>
        <translation>Grey ink</translation>
    </message>
    <message>
        <source>Bleichung</source>
        <translation>Bleaching</translation>
    </message>
    <message>
        <source>Farbton Sättigung Belichtung</source>
        <translation>Hue saturation exposure</translation>
    </message>
    <message>
        <source>links drehen</source>
        <translation>turn left</translation>
    </message>
    <message>
        <source>rechts drehen</source>
        <translation>turn right</translation>
    </message>
    <message>
        <source>Sättigung</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Belichtung</source>
        <translation>Exposure</translation>
    </message>
    <message>
        <source>Farbtöne anpassen</source>
        <translation>Adjust hues</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Violett</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Licht/Schatten färben</source>
        <translation>Colour highlights/shadows</translation>
    </message>
    <message>
        <source>Lichter färben</source>
        <translation>Colour highlights</translation>
    </message>
    <message>
        <source>Schatten färben</source>
        <translation>Colour shadows</translation>
    </message>
    <message>
        <source>Negativ</source>
        <translation>Negative</translation>
    </message>
    <message>
        <source>manueller Weißabgleich</source>
        <translation>Manual white balance</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Farbbalance</source>
        <translation>Colour balance</translation>
    </message>
    <message>
        <source>Cyan-Rot</source>
        <translation>Cyan-red</translation>
    </message>
    <message>
        <source>Magenta-Grün</source>
        <translation>Magenta-green</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Gelb-Blau</source>
        <translation>Yellow-blue</translation>
    </message>
    <message>
        <source>Foto-Reflektor</source>
        <translation>Photo reflector</translation>
    </message>
    <message>
        <source>Sepia Tönung</source>
        <translation>Sepia toning</translation>
    </message>
    <message>
        <source>Farbpalette</source>
        <translation>Colour palette</translation>
    </message>
    <message>
        <source>weniger</source>
        <translation>less</translation>
    </message>
    <message>
        <source>mehr</source>
        <translation>more</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Himmelblau</source>
        <translation>Sky blue</translation>
    </message>
    <message>
        <source>Königsblau</source>
        <translation>Royal blue</translation>
    </message>
    <message>
        <source>Lila</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Color Contrast</source>
        <translation>Colour contrast</translation>
    </message>
    <message>
        <source>Polfilter</source>
        <translation>Polarising filter</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Highlights</translation>
    </message>
    <message>
        <source>Bildleuchten</source>
        <translation>Image glow</translation>
    </message>
    <message>
        <source>kantenerhaltende Weichzeichnung</source>
        <translation>Edge-preserving blur</translation>
    </message>
    <message>
        <source>Farbton Weichzeichnung</source>
        <translation>Hue blur</translation>
    </message>
    <message>
        <source>Fokus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>Weichzeichnung</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>Wachsbild</source>
        <translation>Wax picture</translation>
    </message>
    <message>
        <source>Weiches Relief</source>
        <translation>Soft relief</translation>
    </message>
    <message>
        <source>Farbtonung</source>
        <translation>Toning</translation>
    </message>
    <message>
        <source>Lichtquelle</source>
        <translation>Light source</translation>
    </message>
    <message>
        <source>Solarize</source>
        <translation>Solarise</translation>
    </message>
    <message>
        <source>Comic-Stil</source>
        <translation>Comic style</translation>
    </message>
    <message>
        <source>Linienstärke</source>
        <translation>Line width</translation>
    </message>
    <message>
        <source>schmal</source>
        <translation>narrow</translation>
    </message>
    <message>
        <source>breit</source>
        <translation>wide</translation>
    </message>
    <message>
        <source>Solarisierung</source>
        <translation>Solarisation</translation>
    </message>
    <message>
        <source>Abstufungen</source>
        <translation>Levels</translation>
    </message>
    <message>
        <source>wenige</source>
        <translation>few</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Bleistiftzeichnung</source>
        <translation>Pencil drawing</translation>
    </message>
    <message>
        <source>Linienhärte</source>
        <translation>Line hardness</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>Tilt shift</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Schärfegrenze</source>
        <translation>Focus boundary</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Posterise</translation>
    </message>
    <message>
        <source>Unter Wasser</source>
        <translation>Under water</translation>
    </message>
    <message>
        <source>Wassertiefe</source>
        <translation>Water depth</translation>
    </message>
    <message>
        <source>0m</source>
        <translation>0 m</translation>
    </message>
    <message>
        <source>50m</source>
        <translation>50 m</translation>
    </message>
    <message>
        <source>Wave Distort</source>
        <translation>Wave distort</translation>
    </message>
    <message>
        <source>horizontal Frequenz</source>
        <translation>Horizontal frequency</translation>
    </message>
    <message>
        <source>vertikal Frequenz</source>
        <translation>Vertical frequency</translation>
    </message>
    <message>
        <source>horizontal Amplitude</source>
        <translation>Horizontal amplitude</translation>
    </message>
    <message>
        <source>vertikal Amplitude</source>
        <translation>Vertical amplitude</translation>
    </message>
    <message>
        <source>Wellenreflektion</source>
        <translation>Wave reflection</translation>
    </message>
    <message>
        <source>Rahmen</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Rundung</source>
        <translation>Rounding</translation>
    </message>
    <message>
        <source>eckig</source>
        <translation>square</translation>
    </message>
    <message>
        <source>rund</source>
        <translation>round</translation>
    </message>
    <message>
        <source>Randfarbe</source>
        <translation>Frame colour</translation>
    </message>
    <message>
        <source>Sin City</source>
        <translation>Sin City</translation>
    </message>
    <message>
        <source>Sin City Invers</source>
        <translation>Sin City inverse</translation>
    </message>
    <message>
        <source>tooltip Radius</source>
        <translation>Sets “Radius”.</translation>
    </message>
    <message>
        <source>tooltip Intensität</source>
        <translation>Sets “Intensity”.</translation>
    </message>
    <message>
        <source>tooltip Lichtkompression</source>
        <translation>Sets “Light compression”.</translation>
    </message>
    <message>
        <source>tooltip Makrodetail</source>
        <translation>Sets “Macro detail”.</translation>
    </message>
    <message>
        <source>tooltip Mikrodetail</source>
        <translation>Sets “Micro detail”.</translation>
    </message>
    <message>
        <source>tooltip Maskierung</source>
        <translation>Sets “Masking”.</translation>
    </message>
    <message>
        <source>tooltip Blendmode</source>
        <translation>Blend mode of the layer</translation>
    </message>
    <message>
        <source>tooltip Geometry</source>
        <translation>Local areas of the operator</translation>
    </message>
    <message>
        <source>tooltip Farbton</source>
        <translation>Sets “Hue”.</translation>
    </message>
    <message>
        <source>tooltip Stärke</source>
        <translation>Sets “Strength”.</translation>
    </message>
    <message>
        <source>tooltip Qualität</source>
        <translation>Sets “Quality”.</translation>
    </message>
    <message>
        <source>tooltip Schärfe</source>
        <translation>Sets “Sharpness”.</translation>
    </message>
    <message>
        <source>tooltip Himmelfarbe</source>
        <translation>Sets “Sky colour”.</translation>
    </message>
    <message>
        <source>tooltip Iterationen</source>
        <translation>Sets “Iterations”.</translation>
    </message>
    <message>
        <source>tooltip Winkel</source>
        <translation>Sets “Angle”.</translation>
    </message>
    <message>
        <source>tooltip Twist</source>
        <translation>Sets “Twist”.</translation>
    </message>
    <message>
        <source>tooltip Zoom</source>
        <translation>Sets “Zoom”.</translation>
    </message>
    <message>
        <source>tooltip Zentrum</source>
        <translation>Sets “Centre”.</translation>
    </message>
    <message>
        <source>tooltip Vertikal</source>
        <translation>Sets “Vertical”.</translation>
    </message>
    <message>
        <source>tooltip Horizontal</source>
        <translation>Sets “Horizontal”.</translation>
    </message>
    <message>
        <source>tooltip Position</source>
        <translation>Sets “Position”.</translation>
    </message>
    <message>
        <source>tooltip Verzerrung</source>
        <translation>Sets “Distortion”.</translation>
    </message>
    <message>
        <source>tooltip Kompression</source>
        <translation>Sets “Compression”.</translation>
    </message>
    <message>
        <source>tooltip Spreizung</source>
        <translation>Sets “Spread”.</translation>
    </message>
    <message>
        <source>tooltip Helligkeit</source>
        <translation>Sets “Brightness”.</translation>
    </message>
    <message>
        <source>tooltip Kontrast</source>
        <translation>Sets “Contrast”.</translation>
    </message>
    <message>
        <source>tooltip Gamma Korrektur</source>
        <translation>Sets “Gamma correction”.</translation>
    </message>
    <message>
        <source>tooltip Lichter abschneiden</source>
        <translation>Sets “Clip highlights”.</translation>
    </message>
    <message>
        <source>tooltip Schatten abschneiden</source>
        <translation>Sets “Clip shadows”.</translation>
    </message>
    <message>
        <source>tooltip Lichter anpassen</source>
        <translation>Sets “Adjust highlights”.</translation>
    </message>
    <message>
        <source>tooltip Schatten anpassen</source>
        <translation>Sets “Adjust shadows”.</translation>
    </message>
    <message>
        <source>tooltip Schwarzpunkt</source>
        <translation>Sets “Black point”.</translation>
    </message>
    <message>
        <source>tooltip Weißpunkt</source>
        <translation>Sets “White point”.</translation>
    </message>
    <message>
        <source>tooltip Seitenverhältnis</source>
        <translation>Sets “Aspect ratio”.</translation>
    </message>
    <message>
        <source>tooltip Gradationskurve</source>
        <translation>Sets “Tone curve”.</translation>
    </message>
    <message>
        <source>tooltip Rotanteil</source>
        <translation>Sets “Red share”.</translation>
    </message>
    <message>
        <source>tooltip Gelbanteil</source>
        <translation>Sets “Yellow share”.</translation>
    </message>
    <message>
        <source>tooltip Grünanteil</source>
        <translation>Sets “Green share”.</translation>
    </message>
    <message>
        <source>tooltip Cyananteil</source>
        <translation>Sets “Cyan share”.</translation>
    </message>
    <message>
        <source>tooltip Blauanteil</source>
        <translation>Sets “Blue share”.</translation>
    </message>
    <message>
        <source>tooltip Violettanteil</source>
        <translation>Sets “Violet share”.</translation>
    </message>
    <message>
        <source>tooltip Körnung</source>
        <translation>Sets “Grain”.</translation>
    </message>
    <message>
        <source>tooltip Glättung</source>
        <translation>Sets “Smoothing”.</translation>
    </message>
    <message>
        <source>tooltip Entfärbung</source>
        <translation>Sets “Desaturation”.</translation>
    </message>
    <message>
        <source>tooltip Temperatur</source>
        <translation>Sets “Temperature”.</translation>
    </message>
    <message>
        <source>tooltip Bleichung</source>
        <translation>Sets “Bleaching”.</translation>
    </message>
    <message>
        <source>tooltip Sättigung</source>
        <translation>Sets “Saturation”.</translation>
    </message>
    <message>
        <source>tooltip Belichtung</source>
        <translation>Sets “Exposure”.</translation>
    </message>
    <message>
        <source>tooltip Rot</source>
        <translation>Sets “Red”.</translation>
    </message>
    <message>
        <source>tooltip Gelb</source>
        <translation>Sets “Yellow”.</translation>
    </message>
    <message>
        <source>tooltip Grün</source>
        <translation>Sets “Green”.</translation>
    </message>
    <message>
        <source>tooltip Cyan</source>
        <translation>Sets “Cyan”.</translation>
    </message>
    <message>
        <source>tooltip Blau</source>
        <translation>Sets “Blue”.</translation>
    </message>
    <message>
        <source>tooltip Violett</source>
        <translation>Sets “Violet”.</translation>
    </message>
    <message>
        <source>tooltip Lichter färben</source>
        <translation>Sets “Colour highlights”.</translation>
    </message>
    <message>
        <source>tooltip Schatten färben</source>
        <translation>Sets “Colour shadows”.</translation>
    </message>
    <message>
        <source>tooltip Farbe</source>
        <translation>Sets “Colour”.</translation>
    </message>
    <message>
        <source>tooltip Cyan-Rot</source>
        <translation>Sets “Cyan-red”.</translation>
    </message>
    <message>
        <source>tooltip Magenta-Grün</source>
        <translation>Sets “Magenta-green”.</translation>
    </message>
    <message>
        <source>tooltip Gelb-Blau</source>
        <translation>Sets “Yellow-blue”.</translation>
    </message>
    <message>
        <source>tooltip Orange</source>
        <translation>Sets “Orange”.</translation>
    </message>
    <message>
        <source>tooltip Himmelblau</source>
        <translation>Sets “Sky blue”.</translation>
    </message>
    <message>
        <source>tooltip Königsblau</source>
        <translation>Sets “Royal blue”.</translation>
    </message>
    <message>
        <source>tooltip Lila</source>
        <translation>Sets “Purple”.</translation>
    </message>
    <message>
        <source>tooltip Magenta</source>
        <translation>Sets “Magenta”.</translation>
    </message>
    <message>
        <source>tooltip Details</source>
        <translation>Sets “Details”.</translation>
    </message>
    <message>
        <source>tooltip Lichter</source>
        <translation>Sets “Highlights”.</translation>
    </message>
    <message>
        <source>tooltip Weichzeichnung</source>
        <translation>Sets “Blur”.</translation>
    </message>
    <message>
        <source>tooltip Farbtonung</source>
        <translation>Sets “Toning”.</translation>
    </message>
    <message>
        <source>tooltip Lichtquelle</source>
        <translation>Sets “Light source”.</translation>
    </message>
    <message>
        <source>tooltip Linienstärke</source>
        <translation>Sets “Line width”.</translation>
    </message>
    <message>
        <source>tooltip Solarisierung</source>
        <translation>Sets “Solarisation”.</translation>
    </message>
    <message>
        <source>tooltip Abstufungen</source>
        <translation>Sets “Levels”.</translation>
    </message>
    <message>
        <source>tooltip Linienhärte</source>
        <translation>Sets “Line hardness”.</translation>
    </message>
    <message>
        <source>tooltip Breite</source>
        <translation>Sets “Width”.</translation>
    </message>
    <message>
        <source>tooltip Schärfegrenze</source>
        <translation>Sets “Focus boundary”.</translation>
    </message>
    <message>
        <source>tooltip Wassertiefe</source>
        <translation>Sets “Water depth”.</translation>
    </message>
    <message>
        <source>tooltip horizontal Frequenz</source>
        <translation>Sets “Horizontal frequency”.</translation>
    </message>
    <message>
        <source>tooltip vertikal Frequenz</source>
        <translation>Sets “Vertical frequency”.</translation>
    </message>
    <message>
        <source>tooltip horizontal Amplitude</source>
        <translation>Sets “Horizontal amplitude”.</translation>
    </message>
    <message>
        <source>tooltip vertikal Amplitude</source>
        <translation>Sets “Vertical amplitude”.</translation>
    </message>
    <message>
        <source>tooltip Wellenreflektion</source>
        <translation>Sets “Wave reflection”.</translation>
    </message>
    <message>
        <source>tooltip Rundung</source>
        <translation>Sets “Rounding”.</translation>
    </message>
    <message>
        <source>tooltip Randfarbe</source>
        <translation>Sets “Frame colour”.</translation>
    </message>
    <message>
        <source>Fotostil: Low-Key</source>
        <translation>Photo style: low key</translation>
    </message>
    <message>
        <source>grau</source>
        <translation>grey</translation>
    </message>
    <message>
        <source>bunt</source>
        <translation>colourful</translation>
    </message>
    <message>
        <source>Fotostil: High-Key</source>
        <translation>Photo style: high key</translation>
    </message>
    <message>
        <source>Bleichen</source>
        <translation>Bleach</translation>
    </message>
    <message>
        <source>tooltip Bleichen</source>
        <translation>Sets “Bleach”.</translation>
    </message>
    <message>
        <source>Fotostil: Cross-Entwicklung</source>
        <translation>Photo style: cross processing</translation>
    </message>
    <message>
        <source>Vignette</source>
        <translation>Vignette</translation>
    </message>
    <message>
        <source>tooltip Vignette</source>
        <translation>Sets “Vignette”.</translation>
    </message>
    <message>
        <source>Fotostil: Indian Summer</source>
        <translation>Photo style: Indian summer</translation>
    </message>
    <message>
        <source>Leuchten</source>
        <translation>Glow</translation>
    </message>
    <message>
        <source>tooltip Leuchten</source>
        <translation>Sets “Glow”.</translation>
    </message>
    <message>
        <source>Fotostil: Infrarot</source>
        <translation>Photo style: infrared</translation>
    </message>
    <message>
        <source>Fotostil: Lith-Print</source>
        <translation>Photo style: lith print</translation>
    </message>
    <message>
        <source>Fotostil: Buttercream</source>
        <translation>Photo style: buttercream</translation>
    </message>
    <message>
        <source>Fotostil: Holga</source>
        <translation>Photo style: Holga</translation>
    </message>
    <message>
        <source>Fotostil: Orton</source>
        <translation>Photo style: Orton</translation>
    </message>
    <message>
        <source>Fotostil: Lomo</source>
        <translation>Photo style: Lomo</translation>
    </message>
    <message>
        <source>Fotostil: Dragan</source>
        <translation>Photo style: Dragan</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>tooltip Detail</source>
        <translation>Sets “Detail”.</translation>
    </message>
    <message>
        <source>Jahreszeit</source>
        <translation>Season</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>tooltip Tag</source>
        <translation>Sets “Day” of the year.</translation>
    </message>
    <message>
        <source>Januar</source>
        <translation>January</translation>
    </message>
    <message>
        <source>Dezember</source>
        <translation>December</translation>
    </message>
    <message>
        <source>Struktur (Staub)</source>
        <translation>Structure (dust)</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>tooltip Typ</source>
        <translation>Chooses the texture.</translation>
    </message>
    <message>
        <source>idx1</source>
        <translation>idx1</translation>
    </message>
    <message>
        <source>idx7</source>
        <translation>idx7</translation>
    </message>
    <message>
        <source>Dichte</source>
        <translation>Density</translation>
    </message>
    <message>
        <source>tooltip Dichte</source>
        <translation>Sets “Density”.</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>tooltip Größe</source>
        <translation>Sets “Size”.</translation>
    </message>
    <message>
        <source>weiß</source>
        <translation>white</translation>
    </message>
    <message>
        <source>schwarz</source>
        <translation>black</translation>
    </message>
    <message>
        <source>Zufall</source>
        <translation>Randomness</translation>
    </message>
    <message>
        <source>tooltip Zufall</source>
        <translation>Sets “Randomness”.</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Struktur (Stoffe)</source>
        <translation>Structure (fabrics)</translation>
    </message>
    <message>
        <source>Feinheit</source>
        <translation>Fineness</translation>
    </message>
    <message>
        <source>tooltip Feinheit</source>
        <translation>Sets “Fineness”.</translation>
    </message>
    <message>
        <source>grob</source>
        <translation>coarse</translation>
    </message>
    <message>
        <source>fein</source>
        <translation>fine</translation>
    </message>
    <message>
        <source>Prägung</source>
        <translation>Embossing</translation>
    </message>
    <message>
        <source>tooltip Prägung</source>
        <translation>Sets “Embossing”.</translation>
    </message>
    <message>
        <source>Unschärfe</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>tooltip Unschärfe</source>
        <translation>Sets “Blur”.</translation>
    </message>
    <message>
        <source>Struktur (Risse)</source>
        <translation>Structure (cracks)</translation>
    </message>
    <message>
        <source>Struktur (Stein)</source>
        <translation>Structure (stone)</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>Struktur (Papier)</source>
        <translation>Structure (paper)</translation>
    </message>
    <message>
        <source>Struktur (Metalle)</source>
        <translation>Structure (metals)</translation>
    </message>
    <message>
        <source>Struktur (Puzzle)</source>
        <translation>Structure (puzzle)</translation>
    </message>
    <message>
        <source>Struktur (Wellen)</source>
        <translation>Structure (waves)</translation>
    </message>
    <message>
        <source>Struktur (Leinen)</source>
        <translation>Structure (linen)</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>Blendmode Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Blendmode Aufhellen</source>
        <translation>Lighten</translation>
    </message>
    <message>
        <source>Blendmode Abdunkeln</source>
        <translation>Darken</translation>
    </message>
    <message>
        <source>Blendmode Durchschnitt</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Blendmode Multiplizieren</source>
        <translation>Multiply</translation>
    </message>
    <message>
        <source>Blendmode Länge</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Blendmode Doppelte Stärke</source>
        <translation>Double strength</translation>
    </message>
    <message>
        <source>Blendmode Kubisch</source>
        <translation>Cubic</translation>
    </message>
    <message>
        <source>Blendmode Euklidisch</source>
        <translation>Euclidean</translation>
    </message>
    <message>
        <source>Blendmode Überblenden</source>
        <translation>Overlay</translation>
    </message>
    <message>
        <source>Blendmode Differenz</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Blendmode Negation</source>
        <translation>Negation</translation>
    </message>
    <message>
        <source>Blendmode Ausschluss</source>
        <translation>Exclusion</translation>
    </message>
    <message>
        <source>Blendmode Invers Addieren</source>
        <translation>Inverse add</translation>
    </message>
    <message>
        <source>Blendmode Negativ Multiplizieren</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>Blendmode Weiches Licht</source>
        <translation>Soft light</translation>
    </message>
    <message>
        <source>Blendmode Hartes Licht</source>
        <translation>Hard light</translation>
    </message>
    <message>
        <source>Blendmode Lineares Licht</source>
        <translation>Linear light</translation>
    </message>
    <message>
        <source>Blendmode Strahlendes Licht</source>
        <translation>Vivid light</translation>
    </message>
    <message>
        <source>Blendmode Lichtpunkt</source>
        <translation>Pin light</translation>
    </message>
    <message>
        <source>Blendmode Farbig abwedeln</source>
        <translation>Colour dodge</translation>
    </message>
    <message>
        <source>Blendmode Farbig nachbelichten</source>
        <translation>Colour burn</translation>
    </message>
    <message>
        <source>Blendmode Linear abwedeln</source>
        <translation>Linear dodge</translation>
    </message>
    <message>
        <source>Blendmode Linear nachbelichten</source>
        <translation>Linear burn</translation>
    </message>
    <message>
        <source>Blendmode Reflektieren</source>
        <translation>Reflect</translation>
    </message>
    <message>
        <source>Blendmode Leuchten</source>
        <translation>Glow</translation>
    </message>
    <message>
        <source>Blendmode Farbe expandieren</source>
        <translation>Expand colour</translation>
    </message>
    <message>
        <source>Blendmode Farbe komprimieren</source>
        <translation>Compress colour</translation>
    </message>
    <message>
        <source>Blendmode Harte Mischung</source>
        <translation>Hard mix</translation>
    </message>
    <message>
        <source>Blendmode Quadratische Division</source>
        <translation>Square divide</translation>
    </message>
    <message>
        <source>Blendmode Phoenix</source>
        <translation>Phoenix</translation>
    </message>
    <message>
        <source>Blendmode Division</source>
        <translation>Divide</translation>
    </message>
    <message>
        <source>keine Parameter verfügbar</source>
        <translation>no parameters available</translation>
    </message>
    <message>
        <source>Tooltip LayerEffekt SpinBox</source>
        <translation>Opacity of the layer</translation>
    </message>
    <message>
        <source>Tooltip SliderButton Texture Select</source>
        <translation>Choose a texture</translation>
    </message>
    <message>
        <source>Tooltip SliderButton Realtime Preview</source>
        <translation>Play the slider through its range in the preview</translation>
    </message>
    <message>
        <source>Tooltip GeometryButton Select</source>
        <translation>Edit the local areas</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonCopy Select</source>
        <translation>Copy the local areas</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonPaste Select</source>
        <translation>Paste the local areas</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonClear Select</source>
        <translation>Delete the local areas</translation>
    </message>
</context>
</TS>
