<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CRawModuleSliderDescContainer</name>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Temperatur</source>
        <translation>Farbtemperatur des Weißabgleichs: nach links kühler, nach rechts wärmer</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Qualität</source>
        <translation>Qualität von Entrauschen und Schärfen; höhere Qualität rechnet länger</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Entrauschen</source>
        <translation>Stärke der Rauschminderung der Helligkeit</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Glätten</source>
        <translation>Glättet feine Strukturen in flachen Bereichen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Hotpixel</source>
        <translation>Entfernt einzelne helle Fehlpixel des Sensors</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Schärfen</source>
        <translation>Schärft die Helligkeit des Bildes</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance MagentaGrün</source>
        <translation>Verschiebt die Farben zwischen Magenta und Grün</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance CyanRot</source>
        <translation>Verschiebt die Farben zwischen Cyan und Rot</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance GelbBlau</source>
        <translation>Verschiebt die Farben zwischen Gelb und Blau</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Brillianz</source>
        <translation>Spreizt die Tonwerte zu einem brillanteren Bild</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Helligkeit</source>
        <translation>Macht das Bild dunkler oder heller</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Kontrast</source>
        <translation>Verringert oder erhöht den Kontrast</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Schatten</source>
        <translation>Dunkelt die Schatten ab oder hellt sie auf</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Lichter</source>
        <translation>Dunkelt die Lichter ab oder hellt sie auf</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Schwarzpunkt</source>
        <translation>Tonwert, der zu Schwarz wird</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Weißpunkt</source>
        <translation>Tonwert, der zu Weiß wird</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit</source>
        <translation>Kontrast grober Strukturen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Schatten</source>
        <translation>Anteil der Klarheit in den Schatten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Mitteltöne</source>
        <translation>Anteil der Klarheit in den Mitteltönen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Lichter</source>
        <translation>Anteil der Klarheit in den Lichtern</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails</source>
        <translation>Kontrast feiner Strukturen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Schatten</source>
        <translation>Anteil der Mikrodetails in den Schatten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Mitteltöne</source>
        <translation>Anteil der Mikrodetails in den Mitteltönen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Lichter</source>
        <translation>Anteil der Mikrodetails in den Lichtern</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Aberrationskorrektur</source>
        <translation>Entfernt Farbsäume an Kanten (chromatische Aberration)</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Leuchtkraft</source>
        <translation>Sättigung der Farben</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Schatten</source>
        <translation>Sättigung der Farben in den Schatten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Lichter</source>
        <translation>Sättigung der Farben in den Lichtern</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Rot</source>
        <translation>Sättigung der roten Farbtöne</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Orange</source>
        <translation>Sättigung der orangen Farbtöne</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Gelb</source>
        <translation>Sättigung der gelben Farbtöne</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Grün</source>
        <translation>Sättigung der grünen Farbtöne</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Himmelblau</source>
        <translation>Sättigung der himmelblauen Farbtöne</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Königsblau</source>
        <translation>Sättigung der königsblauen Farbtöne</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Violett</source>
        <translation>Sättigung der violetten Farbtöne</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Magenta</source>
        <translation>Sättigung der Magenta-Farbtöne</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Randlicht</source>
        <translation>Dunkelt die Bildränder ab oder hellt sie auf</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Linsenkorrektur</source>
        <translation>Korrigiert tonnen- oder kissenförmige Verzeichnung</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Drehung</source>
        <translation>Dreht das Bild um bis zu zehn Grad</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Vertikal</source>
        <translation>Korrigiert stürzende Linien in der Senkrechten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Horizontal</source>
        <translation>Korrigiert die Perspektive in der Waagerechten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Zoom</source>
        <translation>Vergrößert oder verkleinert das Bild</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Aspekt</source>
        <translation>Macht das Bild schmaler oder breiter</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Verschiebung L-R</source>
        <translation>Verschiebt das Bild nach links oder rechts</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Verschiebung O-U</source>
        <translation>Verschiebt das Bild nach oben oder unten</translation>
    </message>
</context>
<context>
    <name>CRawModuleSpinBoxDescContainer</name>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe</source>
        <translation>Farbe, die im Bild weiß werden soll (Rot, Grün, Blau)</translation>
    </message>
</context>
</TS>
