<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>HDRBatchWindow</name>
    <message>
        <source>Stapelverarbeitung</source>
        <translation>Stapelverarbeitung</translation>
    </message>
    <message>
        <source>Belichtungsreihen-Browser</source>
        <translation>Belichtungsreihen-Browser</translation>
    </message>
    <message>
        <source>Quelldaten</source>
        <translation>Quelldaten</translation>
    </message>
    <message>
        <source>Quellordner:</source>
        <translation>Quellordner:</translation>
    </message>
    <message>
        <source>Tooltip Quellpfad auswählen</source>
        <translation>Quellordner auswählen</translation>
    </message>
    <message>
        <source>Zuordnung:</source>
        <translation>Zuordnung:</translation>
    </message>
    <message>
        <source>Zuordnungsverfahren wählen</source>
        <translation>Zuordnungsverfahren wählen</translation>
    </message>
    <message>
        <source>Automatische Zuordnung</source>
        <translation>Automatische Zuordnung</translation>
    </message>
    <message>
        <source>Einzelbilder</source>
        <translation>Einzelbilder</translation>
    </message>
    <message>
        <source>2-Bilder Gruppierung</source>
        <translation>2-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>3-Bilder Gruppierung</source>
        <translation>3-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>4-Bilder Gruppierung</source>
        <translation>4-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>5-Bilder Gruppierung</source>
        <translation>5-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>6-Bilder Gruppierung</source>
        <translation>6-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>7-Bilder Gruppierung</source>
        <translation>7-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>8-Bilder Gruppierung</source>
        <translation>8-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>9-Bilder Gruppierung</source>
        <translation>9-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>Unterverzeichnisse einbeziehen</source>
        <translation>Unterverzeichnisse einbeziehen</translation>
    </message>
    <message>
        <source>Checkbox rekursiv</source>
        <translation>Auch die Bilder aller Unterordner des Quellordners einlesen</translation>
    </message>
    <message>
        <source>Ausgabedaten</source>
        <translation>Ausgabedaten</translation>
    </message>
    <message>
        <source>Zielordner:</source>
        <translation>Zielordner:</translation>
    </message>
    <message>
        <source>Tooltip Ausgabepfad auswählen</source>
        <translation>Zielordner für die Ergebnisse auswählen</translation>
    </message>
    <message>
        <source>Zielformat:</source>
        <translation>Zielformat:</translation>
    </message>
    <message>
        <source>Speicherformat wählen</source>
        <translation>Speicherformat wählen</translation>
    </message>
    <message>
        <source>Dateien auf Festplatte umsortieren</source>
        <translation>Dateien auf Festplatte umsortieren</translation>
    </message>
    <message>
        <source>tooltip Dateien auf Festplatte umsortieren</source>
        <translation>Die Dateien jeder Belichtungsreihe in einen eigenen Ordner im Zielordner verschieben, ohne Bilder zu berechnen</translation>
    </message>
    <message>
        <source>Dateifilter</source>
        <translation>Dateifilter</translation>
    </message>
    <message>
        <source>Dateityp:</source>
        <translation>Dateityp:</translation>
    </message>
    <message>
        <source>tooltip Dateiextension Filter wählen</source>
        <translation>Nur Dateien dieses Typs einlesen</translation>
    </message>
    <message>
        <source>alle Bilder</source>
        <translation>alle Bilder</translation>
    </message>
    <message>
        <source>Kamera RAW</source>
        <translation>Kamera RAW</translation>
    </message>
    <message>
        <source>Jpeg</source>
        <translation>Jpeg</translation>
    </message>
    <message>
        <source>Tif</source>
        <translation>Tif</translation>
    </message>
    <message>
        <source>Png</source>
        <translation>Png</translation>
    </message>
    <message>
        <source>HDR-Formate</source>
        <translation>HDR-Formate</translation>
    </message>
    <message>
        <source>Textfilter:</source>
        <translation>Textfilter:</translation>
    </message>
    <message>
        <source>tooltip Textfilter eingeben</source>
        <translation>Nur Dateien einlesen, deren Name diesen Text enthält</translation>
    </message>
    <message>
        <source>Tooltip Textfilter zurücksetzen</source>
        <translation>Textfilter leeren</translation>
    </message>
    <message>
        <source>Verarbeitung</source>
        <translation>Verarbeitung</translation>
    </message>
    <message>
        <source>HDR Voreinstellung:</source>
        <translation>HDR Voreinstellung:</translation>
    </message>
    <message>
        <source>Batch HDR Preset</source>
        <translation>Voreinstellung der HDR-Erzeugung für alle Belichtungsreihen</translation>
    </message>
    <message>
        <source>PP Voreinstellung:</source>
        <translation>PP Voreinstellung:</translation>
    </message>
    <message>
        <source>Batch PostProcessing Preset</source>
        <translation>Voreinstellung der Nachbearbeitung für alle Belichtungsreihen</translation>
    </message>
    <message>
        <source>360 Grad Panorama mode</source>
        <translation>360-Grad-Panoramamodus</translation>
    </message>
    <message>
        <source>tooltip 360 Grad Panorama mode</source>
        <translation>Die Bilder als 360-Grad-Panoramen behandeln, deren linker und rechter Rand zusammenstoßen</translation>
    </message>
    <message>
        <source>automatische Bildoptimierung</source>
        <translation>automatische Bildoptimierung</translation>
    </message>
    <message>
        <source>tooltip automatische Bildoptimierung</source>
        <translation>Jedes Ergebnis automatisch optimieren</translation>
    </message>
    <message>
        <source>Belichtungsreihen</source>
        <translation>Belichtungsreihen</translation>
    </message>
    <message>
        <source>Batch Belichtungsreihenbereich</source>
        <translation>Die gefundenen Belichtungsreihen; ein Rechtsklick bearbeitet die Zuordnung</translation>
    </message>
    <message>
        <source>Button alle Reihen aktivieren</source>
        <translation>Alle Reihen aktivieren</translation>
    </message>
    <message>
        <source>alle Reihen aktivieren</source>
        <translation>alle Reihen aktivieren</translation>
    </message>
    <message>
        <source>Button alle Reihen deaktivieren</source>
        <translation>Alle Reihen deaktivieren</translation>
    </message>
    <message>
        <source>alle Reihen deaktivieren</source>
        <translation>alle Reihen deaktivieren</translation>
    </message>
    <message>
        <source>Button 1-Bild Reihen entfernen</source>
        <translation>1-Bild-Reihen entfernen</translation>
    </message>
    <message>
        <source>1-Bild Reihen entfernen</source>
        <translation>1-Bild Reihen entfernen</translation>
    </message>
    <message>
        <source>Button selektierte einladen</source>
        <translation>Ausgewählte Bilder laden</translation>
    </message>
    <message>
        <source>Selektierte Bilder einladen</source>
        <translation>Selektierte Bilder einladen</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stapelverarbeitung Abbrechen</source>
        <translation>Stapelverarbeitung Abbrechen</translation>
    </message>
    <message>
        <source>Stapelverarbeitung starten</source>
        <translation>Stapelverarbeitung starten</translation>
    </message>
    <message>
        <source>Stapelverarbeitung auf Standardwerte zurücksetzen</source>
        <translation>Stapelverarbeitung auf Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>Batchbutton Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Browser beenden</source>
        <translation>Browser beenden</translation>
    </message>
    <message>
        <source>TIF 8-Bit (*.tif)</source>
        <translation>TIF 8-Bit (*.tif)</translation>
    </message>
    <message>
        <source>Jpeg 8-Bit (*.jpg)</source>
        <translation>Jpeg 8-Bit (*.jpg)</translation>
    </message>
    <message>
        <source>TIFF 16-Bit (*.tiff)</source>
        <translation>TIFF 16-Bit (*.tiff)</translation>
    </message>
    <message>
        <source>PNG 16-Bit (*.png)</source>
        <translation>PNG 16-Bit (*.png)</translation>
    </message>
    <message>
        <source>Jpeg 16-Bit (*.jp2)</source>
        <translation>Jpeg 16-Bit (*.jp2)</translation>
    </message>
    <message>
        <source>Radiance RGBE (*.hdr)</source>
        <translation>Radiance RGBE (*.hdr)</translation>
    </message>
    <message>
        <source>Open EXR (*.exr)</source>
        <translation>Open EXR (*.exr)</translation>
    </message>
    <message>
        <source>TIFF 32-Bit (*.tif32)</source>
        <translation>TIFF 32-Bit (*.tif32)</translation>
    </message>
    <message>
        <source>Portable Floatmap 32-Bit (*.pfm)</source>
        <translation>Portable Floatmap 32-Bit (*.pfm)</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Batch Dateisortierung wurde aktiviert.</source>
        <translation>Die Dateisortierung ist eingeschaltet: der Lauf verschiebt die Dateien jeder Reihe in einen eigenen Ordner und berechnet keine Bilder.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>HDRBatchExposureWidget</name>
    <message>
        <source>gefundene Belichtungsreihe</source>
        <translation>Gefundene Belichtungsreihe: das Häkchen nimmt sie in die Verarbeitung auf, ein Rechtsklick bearbeitet sie</translation>
    </message>
    <message>
        <source>gefundene Belichtungsreihe Browser</source>
        <translation>Gefundene Belichtungsreihe: ein Klick wählt ein Bild, ein Doppelklick auf das Ergebnis öffnet die Reihe</translation>
    </message>
    <message>
        <source>Als Projekt öffnen</source>
        <translation>Als Projekt öffnen</translation>
    </message>
    <message>
        <source>Belichtungsreihe deaktivieren</source>
        <translation>Belichtungsreihe deaktivieren</translation>
    </message>
    <message>
        <source>Belichtungsreihe entfernen</source>
        <translation>Belichtungsreihe entfernen</translation>
    </message>
    <message>
        <source>Bild in neue Reihe verschieben</source>
        <translation>Bild in neue Reihe verschieben</translation>
    </message>
    <message>
        <source>Bild ausschneiden</source>
        <translation>Bild ausschneiden</translation>
    </message>
    <message>
        <source>Bild einfügen</source>
        <translation>Bild einfügen</translation>
    </message>
    <message>
        <source>Bild entfernen</source>
        <translation>Bild entfernen</translation>
    </message>
    <message>
        <source>HDR Berechnung</source>
        <translation>HDR Berechnung</translation>
    </message>
    <message>
        <source>Post Processing</source>
        <translation>Post Processing</translation>
    </message>
    <message>
        <source>Belichtungsreihe konnte nicht geladen werden.</source>
        <translation>Belichtungsreihe konnte nicht geladen werden.</translation>
    </message>
</context>
<context>
    <name>HDRBatchProcessThread</name>
    <message>
        <source>abgeschlossen</source>
        <translation>abgeschlossen</translation>
    </message>
    <message>
        <source>geschätze Restzeit</source>
        <translation>geschätze Restzeit</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Sekunde</source>
        <translation>Sekunde</translation>
    </message>
</context>
</TS>
