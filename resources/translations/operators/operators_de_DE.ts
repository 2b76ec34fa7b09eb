<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>Local Contrast</source>
        <translation>Lokaler Kontrast</translation>
    </message>
    <message>
        <source>Color Contrast</source>
        <translation>Farbkontrast</translation>
    </message>
    <message>
        <source>Local Contour</source>
        <translation>Lokale Kontur</translation>
    </message>
    <message>
        <source>Tonemapping Retinex Luminance</source>
        <translation>Tonemapping Retinex-Luminanz</translation>
    </message>
    <message>
        <source>tooltip Radius</source>
        <translation>Stellt „Radius“ ein.</translation>
    </message>
    <message>
        <source>tooltip Intensität</source>
        <translation>Stellt „Intensität“ ein.</translation>
    </message>
    <message>
        <source>tooltip Lichtkompression</source>
        <translation>Stellt „Lichtkompression“ ein.</translation>
    </message>
    <message>
        <source>tooltip Makrodetail</source>
        <translation>Stellt „Makrodetail“ ein.</translation>
    </message>
    <message>
        <source>tooltip Mikrodetail</source>
        <translation>Stellt „Mikrodetail“ ein.</translation>
    </message>
    <message>
        <source>tooltip Maskierung</source>
        <translation>Stellt „Maskierung“ ein.</translation>
    </message>
    <message>
        <source>tooltip Blendmode</source>
        <translation>Mischmodus der Ebene</translation>
    </message>
    <message>
        <source>tooltip Geometry</source>
        <translation>Lokale Bereiche des Operators</translation>
    </message>
    <message>
        <source>tooltip Farbton</source>
        <translation>Stellt „Farbton“ ein.</translation>
    </message>
    <message>
        <source>tooltip Stärke</source>
        <translation>Stellt „Stärke“ ein.</translation>
    </message>
    <message>
        <source>tooltip Qualität</source>
        <translation>Stellt „Qualität“ ein.</translation>
    </message>
    <message>
        <source>tooltip Schärfe</source>
        <translation>Stellt „Schärfe“ ein.</translation>
    </message>
    <message>
        <source>tooltip Himmelfarbe</source>
        <translation>Stellt „Himmelfarbe“ ein.</translation>
    </message>
    <message>
        <source>tooltip Iterationen</source>
        <translation>Stellt „Iterationen“ ein.</translation>
    </message>
    <message>
        <source>tooltip Winkel</source>
        <translation>Stellt „Winkel“ ein.</translation>
    </message>
    <message>
        <source>tooltip Twist</source>
        <translation>Stellt „Twist“ ein.</translation>
    </message>
    <message>
        <source>tooltip Zoom</source>
        <translation>Stellt „Zoom“ ein.</translation>
    </message>
    <message>
        <source>tooltip Zentrum</source>
        <translation>Stellt „Zentrum“ ein.</translation>
    </message>
    <message>
        <source>tooltip Vertikal</source>
        <translation>Stellt „Vertikal“ ein.</translation>
    </message>
    <message>
        <source>tooltip Horizontal</source>
        <translation>Stellt „Horizontal“ ein.</translation>
    </message>
    <message>
        <source>tooltip Position</source>
        <translation>Stellt „Position“ ein.</translation>
    </message>
    <message>
        <source>tooltip Verzerrung</source>
        <translation>Stellt „Verzerrung“ ein.</translation>
    </message>
    <message>
        <source>tooltip Kompression</source>
        <translation>Stellt „Kompression“ ein.</translation>
    </message>
    <message>
        <source>tooltip Spreizung</source>
        <translation>Stellt „Spreizung“ ein.</translation>
    </message>
    <message>
        <source>tooltip Helligkeit</source>
        <translation>Stellt „Helligkeit“ ein.</translation>
    </message>
    <message>
        <source>tooltip Kontrast</source>
        <translation>Stellt „Kontrast“ ein.</translation>
    </message>
    <message>
        <source>tooltip Gamma Korrektur</source>
        <translation>Stellt „Gamma Korrektur“ ein.</translation>
    </message>
    <message>
        <source>tooltip Lichter abschneiden</source>
        <translation>Stellt „Lichter abschneiden“ ein.</translation>
    </message>
    <message>
        <source>tooltip Schatten abschneiden</source>
        <translation>Stellt „Schatten abschneiden“ ein.</translation>
    </message>
    <message>
        <source>tooltip Lichter anpassen</source>
        <translation>Stellt „Lichter anpassen“ ein.</translation>
    </message>
    <message>
        <source>tooltip Schatten anpassen</source>
        <translation>Stellt „Schatten anpassen“ ein.</translation>
    </message>
    <message>
        <source>tooltip Schwarzpunkt</source>
        <translation>Stellt „Schwarzpunkt“ ein.</translation>
    </message>
    <message>
        <source>tooltip Weißpunkt</source>
        <translation>Stellt „Weißpunkt“ ein.</translation>
    </message>
    <message>
        <source>tooltip Seitenverhältnis</source>
        <translation>Stellt „Seitenverhältnis“ ein.</translation>
    </message>
    <message>
        <source>tooltip Gradationskurve</source>
        <translation>Stellt „Gradationskurve“ ein.</translation>
    </message>
    <message>
        <source>tooltip Rotanteil</source>
        <translation>Stellt „Rotanteil“ ein.</translation>
    </message>
    <message>
        <source>tooltip Gelbanteil</source>
        <translation>Stellt „Gelbanteil“ ein.</translation>
    </message>
    <message>
        <source>tooltip Grünanteil</source>
        <translation>Stellt „Grünanteil“ ein.</translation>
    </message>
    <message>
        <source>tooltip Cyananteil</source>
        <translation>Stellt „Cyananteil“ ein.</translation>
    </message>
    <message>
        <source>tooltip Blauanteil</source>
        <translation>Stellt „Blauanteil“ ein.</translation>
    </message>
    <message>
        <source>tooltip Violettanteil</source>
        <translation>Stellt „Violettanteil“ ein.</translation>
    </message>
    <message>
        <source>tooltip Körnung</source>
        <translation>Stellt „Körnung“ ein.</translation>
    </message>
    <message>
        <source>tooltip Glättung</source>
        <translation>Stellt „Glättung“ ein.</translation>
    </message>
    <message>
        <source>tooltip Entfärbung</source>
        <translation>Stellt „Entfärbung“ ein.</translation>
    </message>
    <message>
        <source>tooltip Temperatur</source>
        <translation>Stellt „Temperatur“ ein.</translation>
    </message>
    <message>
        <source>tooltip Bleichung</source>
        <translation>Stellt „Bleichung“ ein.</translation>
    </message>
    <message>
        <source>tooltip Sättigung</source>
        <translation>Stellt „Sättigung“ ein.</translation>
    </message>
    <message>
        <source>tooltip Belichtung</source>
        <translation>Stellt „Belichtung“ ein.</translation>
    </message>
    <message>
        <source>tooltip Rot</source>
        <translation>Stellt „Rot“ ein.</translation>
    </message>
    <message>
        <source>tooltip Gelb</source>
        <translation>Stellt „Gelb“ ein.</translation>
    </message>
    <message>
        <source>tooltip Grün</source>
        <translation>Stellt „Grün“ ein.</translation>
    </message>
    <message>
        <source>tooltip Cyan</source>
        <translation>Stellt „Cyan“ ein.</translation>
    </message>
    <message>
        <source>tooltip Blau</source>
        <translation>Stellt „Blau“ ein.</translation>
    </message>
    <message>
        <source>tooltip Violett</source>
        <translation>Stellt „Violett“ ein.</translation>
    </message>
    <message>
        <source>tooltip Lichter färben</source>
        <translation>Stellt „Lichter färben“ ein.</translation>
    </message>
    <message>
        <source>tooltip Schatten färben</source>
        <translation>Stellt „Schatten färben“ ein.</translation>
    </message>
    <message>
        <source>tooltip Farbe</source>
        <translation>Stellt „Farbe“ ein.</translation>
    </message>
    <message>
        <source>tooltip Cyan-Rot</source>
        <translation>Stellt „Cyan-Rot“ ein.</translation>
    </message>
    <message>
        <source>tooltip Magenta-Grün</source>
        <translation>Stellt „Magenta-Grün“ ein.</translation>
    </message>
    <message>
        <source>tooltip Gelb-Blau</source>
        <translation>Stellt „Gelb-Blau“ ein.</translation>
    </message>
    <message>
        <source>tooltip Orange</source>
        <translation>Stellt „Orange“ ein.</translation>
    </message>
    <message>
        <source>tooltip Himmelblau</source>
        <translation>Stellt „Himmelblau“ ein.</translation>
    </message>
    <message>
        <source>tooltip Königsblau</source>
        <translation>Stellt „Königsblau“ ein.</translation>
    </message>
    <message>
        <source>tooltip Lila</source>
        <translation>Stellt „Lila“ ein.</translation>
    </message>
    <message>
        <source>tooltip Magenta</source>
        <translation>Stellt „Magenta“ ein.</translation>
    </message>
    <message>
        <source>tooltip Details</source>
        <translation>Stellt „Details“ ein.</translation>
    </message>
    <message>
        <source>tooltip Lichter</source>
        <translation>Stellt „Lichter“ ein.</translation>
    </message>
    <message>
        <source>tooltip Weichzeichnung</source>
        <translation>Stellt „Weichzeichnung“ ein.</translation>
    </message>
    <message>
        <source>tooltip Farbtonung</source>
        <translation>Stellt „Farbtonung“ ein.</translation>
    </message>
    <message>
        <source>tooltip Lichtquelle</source>
        <translation>Stellt „Lichtquelle“ ein.</translation>
    </message>
    <message>
        <source>tooltip Linienstärke</source>
        <translation>Stellt „Linienstärke“ ein.</translation>
    </message>
    <message>
        <source>tooltip Solarisierung</source>
        <translation>Stellt „Solarisierung“ ein.</translation>
    </message>
    <message>
        <source>tooltip Abstufungen</source>
        <translation>Stellt „Abstufungen“ ein.</translation>
    </message>
    <message>
        <source>tooltip Linienhärte</source>
        <translation>Stellt „Linienhärte“ ein.</translation>
    </message>
    <message>
        <source>tooltip Breite</source>
        <translation>Stellt „Breite“ ein.</translation>
    </message>
    <message>
        <source>tooltip Schärfegrenze</source>
        <translation>Stellt „Schärfegrenze“ ein.</translation>
    </message>
    <message>
        <source>tooltip Wassertiefe</source>
        <translation>Stellt „Wassertiefe“ ein.</translation>
    </message>
    <message>
        <source>tooltip horizontal Frequenz</source>
        <translation>Stellt „horizontal Frequenz“ ein.</translation>
    </message>
    <message>
        <source>tooltip vertikal Frequenz</source>
        <translation>Stellt „vertikal Frequenz“ ein.</translation>
    </message>
    <message>
        <source>tooltip horizontal Amplitude</source>
        <translation>Stellt „horizontal Amplitude“ ein.</translation>
    </message>
    <message>
        <source>tooltip vertikal Amplitude</source>
        <translation>Stellt „vertikal Amplitude“ ein.</translation>
    </message>
    <message>
        <source>tooltip Wellenreflektion</source>
        <translation>Stellt „Wellenreflektion“ ein.</translation>
    </message>
    <message>
        <source>tooltip Rundung</source>
        <translation>Stellt „Rundung“ ein.</translation>
    </message>
    <message>
        <source>tooltip Randfarbe</source>
        <translation>Stellt „Randfarbe“ ein.</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>Tooltip LayerEffekt SpinBox</source>
        <translation>Deckkraft der Ebene</translation>
    </message>
    <message>
        <source>Tooltip SliderButton Texture Select</source>
        <translation>Textur auswählen</translation>
    </message>
    <message>
        <source>Tooltip SliderButton Realtime Preview</source>
        <translation>Regler in der Vorschau durchlaufen lassen</translation>
    </message>
    <message>
        <source>Tooltip GeometryButton Select</source>
        <translation>Lokale Bereiche bearbeiten</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonCopy Select</source>
        <translation>Lokale Bereiche kopieren</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonPaste Select</source>
        <translation>Lokale Bereiche einfügen</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonClear Select</source>
        <translation>Lokale Bereiche löschen</translation>
    </message>
</context>
</TS>
