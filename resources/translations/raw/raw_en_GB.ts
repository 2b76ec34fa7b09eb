<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>HDRRAWDevelopmentWindow</name>
    <message>
        <source>RAW-Entwicklung</source>
        <translation>RAW Development</translation>
    </message>
    <message>
        <source>RAW auf Standardwerte zurücksetzen</source>
        <translation>Reset all RAW development settings to their defaults</translation>
    </message>
    <message>
        <source>Fenster immer anzeigen</source>
        <translation>Always show this window</translation>
    </message>
    <message>
        <source>Tooltip Fenster immer anzeigen</source>
        <translation>Show this window before every series is loaded</translation>
    </message>
    <message>
        <source>RAW Bestätigen</source>
        <translation>Confirm the settings and load the images</translation>
    </message>
    <message>
        <source>ImageType</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>Tooltip Groupbox ImageType</source>
        <translation>What the pictures show</translation>
    </message>
    <message>
        <source>Tooltip ImageType Landschaft</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Tooltip ImageType Architektur</source>
        <translation>Architecture</translation>
    </message>
    <message>
        <source>Tooltip ImageType Nachtaufnahme</source>
        <translation>Night shot</translation>
    </message>
    <message>
        <source>Tooltip ImageType Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Tooltip ImageType alteGewölbe</source>
        <translation>Old vaults</translation>
    </message>
    <message>
        <source>Tooltip ImageType Innenaufnahmen</source>
        <translation>Interiors</translation>
    </message>
    <message>
        <source>Tooltip ImageType Botanik</source>
        <translation>Plants</translation>
    </message>
    <message>
        <source>Tooltip ImageType Gewaesser</source>
        <translation>Water</translation>
    </message>
    <message>
        <source>Tooltip ImageType Makroaufnahme</source>
        <translation>Macro</translation>
    </message>
    <message>
        <source>Skalierung</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>RAW Skalierung Groupbox</source>
        <translation>Size of the loaded images</translation>
    </message>
    <message>
        <source>RAW Skalierung Spinbox</source>
        <translation>Size as a percentage of the pixel count</translation>
    </message>
    <message>
        <source>RAW Skalierung Methode</source>
        <translation>Resampling filter</translation>
    </message>
    <message>
        <source>1st order BSpline</source>
        <translation>Box</translation>
    </message>
    <message>
        <source>bilinear</source>
        <translation>Bilinear</translation>
    </message>
    <message>
        <source>cubic bspline</source>
        <translation>Cubic B-spline</translation>
    </message>
    <message>
        <source>cubic</source>
        <translation>Bicubic</translation>
    </message>
    <message>
        <source>O-Spline</source>
        <translation>Catmull-Rom</translation>
    </message>
    <message>
        <source>sinc filter</source>
        <translation>Lanczos</translation>
    </message>
    <message>
        <source>Farbraum</source>
        <translation>Colour space</translation>
    </message>
    <message>
        <source>RAW Farbraum Groupbox</source>
        <translation>Convert every loaded image into a colour space</translation>
    </message>
    <message>
        <source>RAW Farbraum</source>
        <translation>The colour space of the images</translation>
    </message>
    <message>
        <source>Colorspace sRGB</source>
        <translation>sRGB</translation>
    </message>
    <message>
        <source>Colorspace Adobe RGB</source>
        <translation>Adobe RGB</translation>
    </message>
    <message>
        <source>Colorspace ProPhoto RGB</source>
        <translation>ProPhoto RGB</translation>
    </message>
    <message>
        <source>Colorspace Apple RGB</source>
        <translation>Apple RGB</translation>
    </message>
    <message>
        <source>Colorspace Best RGB</source>
        <translation>Best RGB</translation>
    </message>
    <message>
        <source>Colorspace Wide Gamut RGB</source>
        <translation>Wide Gamut RGB</translation>
    </message>
    <message>
        <source>Colorspace Colormatch RGB</source>
        <translation>ColorMatch RGB</translation>
    </message>
    <message>
        <source>Colorspace NTSC RGB</source>
        <translation>NTSC RGB</translation>
    </message>
    <message>
        <source>Colorspace PAL/SECAM RGB</source>
        <translation>PAL/SECAM RGB</translation>
    </message>
    <message>
        <source>Weißabgleich</source>
        <translation>White balance</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Groupbox</source>
        <translation>White-balance every loaded image</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Listbox</source>
        <translation>Light sources and their colour temperatures</translation>
    </message>
    <message>
        <source>automatisch</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>Kerzenschein</source>
        <translation>Candlelight</translation>
    </message>
    <message>
        <source>Glühbirne 60 Watt</source>
        <translation>Light bulb 60 W</translation>
    </message>
    <message>
        <source>Glühbirne 100 Watt</source>
        <translation>Light bulb 100 W</translation>
    </message>
    <message>
        <source>Glühbirne 200 Watt</source>
        <translation>Light bulb 200 W</translation>
    </message>
    <message>
        <source>Halogenlampe</source>
        <translation>Halogen lamp</translation>
    </message>
    <message>
        <source>Leuchtstofflampe</source>
        <translation>Fluorescent lamp</translation>
    </message>
    <message>
        <source>Morgen-/Abendsonne</source>
        <translation>Morning/evening sun</translation>
    </message>
    <message>
        <source>Vor-/Nachmittagssonne</source>
        <translation>Late morning/afternoon sun</translation>
    </message>
    <message>
        <source>Mittagssonne</source>
        <translation>Midday sun</translation>
    </message>
    <message>
        <source>bedeckter Himmel</source>
        <translation>Overcast sky</translation>
    </message>
    <message>
        <source>Nebel</source>
        <translation>Fog</translation>
    </message>
    <message>
        <source>Blauer Himmel (Schatten)</source>
        <translation>Blue sky (shade)</translation>
    </message>
    <message>
        <source>nördliches Himmelslicht</source>
        <translation>Northern skylight</translation>
    </message>
    <message>
        <source>%1K</source>
        <translation>%1K</translation>
    </message>
    <message>
        <source>Farbtemperatur</source>
        <translation>Colour temperature</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Temperatur Slider</source>
        <translation>Colour temperature in kelvin</translation>
    </message>
    <message>
        <source>Exif Orientierung in RAW-Dateien</source>
        <translation>EXIF orientation of RAW files</translation>
    </message>
    <message>
        <source>RAW Exif Orientation Groupbox</source>
        <translation>Orientation stored by the camera</translation>
    </message>
    <message>
        <source>automatische Drehung</source>
        <translation>Rotate automatically</translation>
    </message>
    <message>
        <source>RAW Exif Orientation Automatic Rotate</source>
        <translation>Turn RAW images upright by their EXIF orientation</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Noise reduction</translation>
    </message>
    <message>
        <source>RAW DeNoise Groupbox</source>
        <translation>Reduce the noise of every loaded image</translation>
    </message>
    <message>
        <source>Qualität normal</source>
        <translation>Normal quality</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality normal</source>
        <translation>Fast noise reduction</translation>
    </message>
    <message>
        <source>Qualität hoch</source>
        <translation>High quality</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality hoch</source>
        <translation>Noise reduction by luminance</translation>
    </message>
    <message>
        <source>Qualität ultra</source>
        <translation>Ultra quality</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality ultra</source>
        <translation>Strongest noise reduction by luminance</translation>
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
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>RAW DeNoise Slider Schärfe</source>
        <translation>Strength of the noise reduction</translation>
    </message>
    <message>
        <source>dunkle Bilder stärker entrauschen</source>
        <translation>Reduce more noise in dark images</translation>
    </message>
    <message>
        <source>RAW DeNoise dunklere Bilder</source>
        <translation>Darker images get a stronger noise reduction</translation>
    </message>
    <message>
        <source>Hotpixel korrigieren</source>
        <translation>Correct hot pixels</translation>
    </message>
    <message>
        <source>RAW DeNoise HotPixel</source>
        <translation>Remove single bright sensor pixels</translation>
    </message>
    <message>
        <source>Optimierung der Belichtung</source>
        <translation>Exposure optimisation</translation>
    </message>
    <message>
        <source>RAW Optimize Groupbox</source>
        <translation>Optimise the exposures after loading</translation>
    </message>
    <message>
        <source>Belichtung optimieren</source>
        <translation>Optimise exposure</translation>
    </message>
    <message>
        <source>RAW Optimize Belichtung optimieren</source>
        <translation>Widen the exposure latitude of the series</translation>
    </message>
    <message>
        <source>dunkle Bereiche farblich optimieren</source>
        <translation>Optimise the colours of dark areas</translation>
    </message>
    <message>
        <source>RAW Optimize Darkgrey</source>
        <translation>Correct the colours of dark areas of every image</translation>
    </message>
    <message>
        <source>Details in Lichtern extrahieren</source>
        <translation>Extract details in the highlights</translation>
    </message>
    <message>
        <source>RAW Optimize Lights</source>
        <translation>Keep the details of the highlights</translation>
    </message>
    <message>
        <source>original Sensordaten verwenden (RAW)</source>
        <translation>Use the original sensor data (RAW)</translation>
    </message>
    <message>
        <source>RAW Optimize SensorData</source>
        <translation>Work on the sensor data of RAW files</translation>
    </message>
    <message>
        <source>Ausrichtung</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>RAW Alignment Groupbox</source>
        <translation>Align the images of the series after loading</translation>
    </message>
    <message>
        <source>Qualität schnell</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Tooltip Align Quality low</source>
        <translation>Fast alignment</translation>
    </message>
    <message>
        <source>Tooltip Align Quality normal</source>
        <translation>Normal alignment</translation>
    </message>
    <message>
        <source>Tooltip Align Quality high</source>
        <translation>Precise alignment</translation>
    </message>
    <message>
        <source>Tooltip Align Quality Ultra</source>
        <translation>Most precise alignment</translation>
    </message>
    <message>
        <source>automatischer Beschnitt ausgerichteter Bilder</source>
        <translation>Crop aligned images automatically</translation>
    </message>
    <message>
        <source>RAW automatischer Beschnitt</source>
        <translation>Cut off the borders the alignment leaves empty</translation>
    </message>
    <message>
        <source>Interpolation:</source>
        <translation>Interpolation:</translation>
    </message>
    <message>
        <source>RAW tooltip Ausrichtungsartefakte reduzieren</source>
        <translation>Interpolation of the aligned images</translation>
    </message>
    <message>
        <source>Interpolation keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Interpolation linear</source>
        <translation>linear</translation>
    </message>
    <message>
        <source>Interpolation quadratisch</source>
        <translation>quadratic</translation>
    </message>
    <message>
        <source>Interpolation kubisch</source>
        <translation>cubic</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve</source>
        <translation>S-curve</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve quadratisch</source>
        <translation>S-curve quadratic</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve kubisch</source>
        <translation>S-curve cubic</translation>
    </message>
    <message>
        <source>Verschiebung korrigieren</source>
        <translation>Correct shift</translation>
    </message>
    <message>
        <source>RAW Align Verschiebung</source>
        <translation>Correct the shift between the images</translation>
    </message>
    <message>
        <source>Kamerarotation korrigieren</source>
        <translation>Correct camera rotation</translation>
    </message>
    <message>
        <source>RAW Align Rotate</source>
        <translation>Correct turns and zoom of the camera between the images</translation>
    </message>
    <message>
        <source>Kamerazoom korrigieren</source>
        <translation>Correct camera zoom</translation>
    </message>
    <message>
        <source>Bewegung/ Scherung/ Drehung korrigieren</source>
        <translation>Correct movement/ shear/ rotation</translation>
    </message>
    <message>
        <source>RAW Align Ghosting/Details</source>
        <translation>Correct movement, shear and rotation in detail</translation>
    </message>
    <message>
        <source>Mikrodetails korrigieren</source>
        <translation>Correct micro details</translation>
    </message>
    <message>
        <source>RAW Align Mikrodetails</source>
        <translation>Correct the smallest details</translation>
    </message>
    <message>
        <source>Genauigkeit</source>
        <translation>Accuracy</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>low</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>RAW Align Genauigkeit Slider</source>
        <translation>Accuracy of the alignment</translation>
    </message>
    <message>
        <source>Suchradius</source>
        <translation>Search radius</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>RAW Align Suchradius Slider</source>
        <translation>How far the alignment searches</translation>
    </message>
    <message>
        <source>genetischen Algorithmus verwenden</source>
        <translation>Use the genetic algorithm</translation>
    </message>
    <message>
        <source>RAW genetischer Algorithmus</source>
        <translation>Search the alignment with a genetic algorithm</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Ghost removal</translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation>Remove ghosts of moving subjects after loading</translation>
    </message>
    <message>
        <source>use local MTB</source>
        <translation>Local ghost detection</translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation>Detect ghosts area by area</translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation>Kind of subject for the local detection</translation>
    </message>
    <message>
        <source>Landschaft/Himmel</source>
        <translation>Landscape/sky</translation>
    </message>
    <message>
        <source>Straßen/Gebäude</source>
        <translation>Streets/buildings</translation>
    </message>
    <message>
        <source>Menschen/Tiere</source>
        <translation>People/animals</translation>
    </message>
    <message>
        <source>Sportwagen/Feuer</source>
        <translation>Sports cars/fire</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation>How strongly ghosts are removed</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation>Sharpness of the ghost masks</translation>
    </message>
    <message>
        <source>panorama checkbox</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation>The pictures are a panorama: painting wraps around the edges</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow Topic</source>
        <translation>&lt;h3&gt;RAW development&lt;/h3&gt;&lt;p&gt;These settings are applied while a series or an image is loaded: noise reduction, white balance and colour space of every image, then alignment, exposure optimisation and ghost removal of the series.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow VERSION_VIREO</source>
        <translation>&lt;p&gt;Switch off "Always show this window" to load with these settings without asking; the window stays available from the menu.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow Exif-Orientation</source>
        <translation>&lt;p&gt;Automatic rotation turns RAW images upright by the orientation the camera stored.&lt;/p&gt;</translation>
    </message>
</context>
</TS>
