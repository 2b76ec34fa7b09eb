<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>HDRRAWDevelopmentWindow</name>
    <message>
        <source>RAW auf Standardwerte zurücksetzen</source>
        <translation>Alle Einstellungen der RAW-Entwicklung auf ihre Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>Tooltip Fenster immer anzeigen</source>
        <translation>Dieses Fenster vor jedem Laden einer Belichtungsreihe anzeigen</translation>
    </message>
    <message>
        <source>RAW Bestätigen</source>
        <translation>Einstellungen bestätigen und die Bilder laden</translation>
    </message>
    <message>
        <source>ImageType</source>
        <translation>Motiv</translation>
    </message>
    <message>
        <source>Tooltip Groupbox ImageType</source>
        <translation>Was die Bilder zeigen</translation>
    </message>
    <message>
        <source>Tooltip ImageType Landschaft</source>
        <translation>Landschaft</translation>
    </message>
    <message>
        <source>Tooltip ImageType Architektur</source>
        <translation>Architektur</translation>
    </message>
    <message>
        <source>Tooltip ImageType Nachtaufnahme</source>
        <translation>Nachtaufnahme</translation>
    </message>
    <message>
        <source>Tooltip ImageType Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Tooltip ImageType alteGewölbe</source>
        <translation>Alte Gewölbe</translation>
    </message>
    <message>
        <source>Tooltip ImageType Innenaufnahmen</source>
        <translation>Innenaufnahmen</translation>
    </message>
    <message>
        <source>Tooltip ImageType Botanik</source>
        <translation>Botanik</translation>
    </message>
    <message>
        <source>Tooltip ImageType Gewaesser</source>
        <translation>Gewässer</translation>
    </message>
    <message>
        <source>Tooltip ImageType Makroaufnahme</source>
        <translation>Makroaufnahme</translation>
    </message>
    <message>
        <source>RAW Skalierung Groupbox</source>
        <translation>Größe der geladenen Bilder</translation>
    </message>
    <message>
        <source>RAW Skalierung Spinbox</source>
        <translation>Größe in Prozent der Pixelzahl</translation>
    </message>
    <message>
        <source>RAW Skalierung Methode</source>
        <translation>Filter der Größenänderung</translation>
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
        <translation>Kubischer B-Spline</translation>
    </message>
    <message>
        <source>cubic</source>
        <translation>Bikubisch</translation>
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
        <source>RAW Farbraum Groupbox</source>
        <translation>Jedes geladene Bild in einen Farbraum umrechnen</translation>
    </message>
    <message>
        <source>RAW Farbraum</source>
        <translation>Der Farbraum der Bilder</translation>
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
        <source>RAW WhiteBalance Groupbox</source>
        <translation>Weißabgleich jedes geladenen Bildes</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Listbox</source>
        <translation>Lichtquellen und ihre Farbtemperaturen</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Temperatur Slider</source>
        <translation>Farbtemperatur in Kelvin</translation>
    </message>
    <message>
        <source>RAW Exif Orientation Groupbox</source>
        <translation>Von der Kamera gespeicherte Ausrichtung</translation>
    </message>
    <message>
        <source>RAW Exif Orientation Automatic Rotate</source>
        <translation>RAW-Bilder nach ihrer EXIF-Ausrichtung aufrichten</translation>
    </message>
    <message>
        <source>RAW DeNoise Groupbox</source>
        <translation>Das Rauschen jedes geladenen Bildes mindern</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality normal</source>
        <translation>Schnelles Entrauschen</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality hoch</source>
        <translation>Entrauschen nach Helligkeit</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality ultra</source>
        <translation>Stärkstes Entrauschen nach Helligkeit</translation>
    </message>
    <message>
        <source>RAW DeNoise Slider Schärfe</source>
        <translation>Stärke des Entrauschens</translation>
    </message>
    <message>
        <source>RAW DeNoise dunklere Bilder</source>
        <translation>Dunklere Bilder werden stärker entrauscht</translation>
    </message>
    <message>
        <source>RAW DeNoise HotPixel</source>
        <translation>Einzelne helle Sensorpixel entfernen</translation>
    </message>
    <message>
        <source>RAW Optimize Groupbox</source>
        <translation>Die Belichtungen nach dem Laden optimieren</translation>
    </message>
    <message>
        <source>RAW Optimize Belichtung optimieren</source>
        <translation>Den Belichtungsumfang der Reihe erweitern</translation>
    </message>
    <message>
        <source>RAW Optimize Darkgrey</source>
        <translation>Die Farben dunkler Bereiche jedes Bildes korrigieren</translation>
    </message>
    <message>
        <source>RAW Optimize Lights</source>
        <translation>Die Details der Lichter erhalten</translation>
    </message>
    <message>
        <source>RAW Optimize SensorData</source>
        <translation>Mit den Sensordaten der RAW-Dateien arbeiten</translation>
    </message>
    <message>
        <source>RAW Alignment Groupbox</source>
        <translation>Die Bilder der Reihe nach dem Laden ausrichten</translation>
    </message>
    <message>
        <source>Tooltip Align Quality low</source>
        <translation>Schnelle Ausrichtung</translation>
    </message>
    <message>
        <source>Tooltip Align Quality normal</source>
        <translation>Normale Ausrichtung</translation>
    </message>
    <message>
        <source>Tooltip Align Quality high</source>
        <translation>Genaue Ausrichtung</translation>
    </message>
    <message>
        <source>Tooltip Align Quality Ultra</source>
        <translation>Genaueste Ausrichtung</translation>
    </message>
    <message>
        <source>RAW automatischer Beschnitt</source>
        <translation>Die von der Ausrichtung leer gelassenen Ränder abschneiden</translation>
    </message>
    <message>
        <source>RAW tooltip Ausrichtungsartefakte reduzieren</source>
        <translation>Interpolation der ausgerichteten Bilder</translation>
    </message>
    <message>
        <source>Interpolation keine</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Interpolation linear</source>
        <translation>linear</translation>
    </message>
    <message>
        <source>Interpolation quadratisch</source>
        <translation>quadratisch</translation>
    </message>
    <message>
        <source>Interpolation kubisch</source>
        <translation>kubisch</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve</source>
        <translation>S-Kurve</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve quadratisch</source>
        <translation>S-Kurve quadratisch</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve kubisch</source>
        <translation>S-Kurve kubisch</translation>
    </message>
    <message>
        <source>RAW Align Verschiebung</source>
        <translation>Die Verschiebung zwischen den Bildern korrigieren</translation>
    </message>
    <message>
        <source>RAW Align Rotate</source>
        <translation>Drehung und Zoom der Kamera zwischen den Bildern korrigieren</translation>
    </message>
    <message>
        <source>RAW Align Ghosting/Details</source>
        <translation>Bewegung, Scherung und Drehung im Detail korrigieren</translation>
    </message>
    <message>
        <source>RAW Align Mikrodetails</source>
        <translation>Die kleinsten Details korrigieren</translation>
    </message>
    <message>
        <source>RAW Align Genauigkeit Slider</source>
        <translation>Genauigkeit der Ausrichtung</translation>
    </message>
    <message>
        <source>RAW Align Suchradius Slider</source>
        <translation>Wie weit die Ausrichtung sucht</translation>
    </message>
    <message>
        <source>RAW genetischer Algorithmus</source>
        <translation>Die Ausrichtung mit einem genetischen Algorithmus suchen</translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation>Geisterbilder bewegter Motive nach dem Laden entfernen</translation>
    </message>
    <message>
        <source>use local MTB</source>
        <translation>Lokale Geisterbilderkennung</translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation>Geisterbilder bereichsweise erkennen</translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation>Art des Motivs für die lokale Erkennung</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation>Wie stark Geisterbilder entfernt werden</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation>Schärfe der Geisterbildmasken</translation>
    </message>
    <message>
        <source>panorama checkbox</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation>Die Bilder sind ein Panorama: das Malen läuft über die Ränder hinweg</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow Topic</source>
        <translation>&lt;h3&gt;RAW-Entwicklung&lt;/h3&gt;&lt;p&gt;Diese Einstellungen wirken beim Laden einer Belichtungsreihe oder eines Bildes: Entrauschen, Weißabgleich und Farbraum jedes Bildes, danach Ausrichtung, Belichtungsoptimierung und Geisterbildkorrektur der Reihe.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow VERSION_VIREO</source>
        <translation>&lt;p&gt;Schalten Sie „Fenster immer anzeigen“ aus, um ohne Nachfrage mit diesen Einstellungen zu laden; das Fenster bleibt über das Menü erreichbar.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow Exif-Orientation</source>
        <translation>&lt;p&gt;Die automatische Drehung richtet RAW-Bilder nach der von der Kamera gespeicherten Ausrichtung auf.&lt;/p&gt;</translation>
    </message>
</context>
</TS>
