<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>HDRBatchWindow</name>
    <message>
        <source>Stapelverarbeitung</source>
        <translation>Batch Processing</translation>
    </message>
    <message>
        <source>Belichtungsreihen-Browser</source>
        <translation>Exposure Series Browser</translation>
    </message>
    <message>
        <source>Quelldaten</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Quellordner:</source>
        <translation>Source folder:</translation>
    </message>
    <message>
        <source>Tooltip Quellpfad auswählen</source>
        <translation>Choose the source folder</translation>
    </message>
    <message>
        <source>Zuordnung:</source>
        <translation>Grouping:</translation>
    </message>
    <message>
        <source>Zuordnungsverfahren wählen</source>
        <translation>Choose how the images are grouped into series</translation>
    </message>
    <message>
        <source>Automatische Zuordnung</source>
        <translation>Automatic grouping</translation>
    </message>
    <message>
        <source>Einzelbilder</source>
        <translation>Single images</translation>
    </message>
    <message>
        <source>2-Bilder Gruppierung</source>
        <translation>Groups of 2 images</translation>
    </message>
    <message>
        <source>3-Bilder Gruppierung</source>
        <translation>Groups of 3 images</translation>
    </message>
    <message>
        <source>4-Bilder Gruppierung</source>
        <translation>Groups of 4 images</translation>
    </message>
    <message>
        <source>5-Bilder Gruppierung</source>
        <translation>Groups of 5 images</translation>
    </message>
    <message>
        <source>6-Bilder Gruppierung</source>
        <translation>Groups of 6 images</translation>
    </message>
    <message>
        <source>7-Bilder Gruppierung</source>
        <translation>Groups of 7 images</translation>
    </message>
    <message>
        <source>8-Bilder Gruppierung</source>
        <translation>Groups of 8 images</translation>
    </message>
    <message>
        <source>9-Bilder Gruppierung</source>
        <translation>Groups of 9 images</translation>
    </message>
    <message>
        <source>Unterverzeichnisse einbeziehen</source>
        <translation>Include subfolders</translation>
    </message>
    <message>
        <source>Checkbox rekursiv</source>
        <translation>Also read the images of all subfolders of the source folder</translation>
    </message>
    <message>
        <source>Ausgabedaten</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Zielordner:</source>
        <translation>Target folder:</translation>
    </message>
    <message>
        <source>Tooltip Ausgabepfad auswählen</source>
        <translation>Choose the folder for the results</translation>
    </message>
    <message>
        <source>Zielformat:</source>
        <translation>Output format:</translation>
    </message>
    <message>
        <source>Speicherformat wählen</source>
        <translation>Choose the file format of the results</translation>
    </message>
    <message>
        <source>Dateien auf Festplatte umsortieren</source>
        <translation>Sort the files into folders on disk</translation>
    </message>
    <message>
        <source>tooltip Dateien auf Festplatte umsortieren</source>
        <translation>Move the files of each exposure series into a folder of its own in the target folder, without computing images</translation>
    </message>
    <message>
        <source>Dateifilter</source>
        <translation>File filter</translation>
    </message>
    <message>
        <source>Dateityp:</source>
        <translation>File type:</translation>
    </message>
    <message>
        <source>tooltip Dateiextension Filter wählen</source>
        <translation>Read only files of this type</translation>
    </message>
    <message>
        <source>alle Bilder</source>
        <translation>All images</translation>
    </message>
    <message>
        <source>Kamera RAW</source>
        <translation>Camera RAW</translation>
    </message>
    <message>
        <source>Jpeg</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>Tif</source>
        <translation>TIFF</translation>
    </message>
    <message>
        <source>Png</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>HDR-Formate</source>
        <translation>HDR formats</translation>
    </message>
    <message>
        <source>Textfilter:</source>
        <translation>Text filter:</translation>
    </message>
    <message>
        <source>tooltip Textfilter eingeben</source>
        <translation>Read only files whose name contains this text</translation>
    </message>
    <message>
        <source>Tooltip Textfilter zurücksetzen</source>
        <translation>Clear the text filter</translation>
    </message>
    <message>
        <source>Verarbeitung</source>
        <translation>Processing</translation>
    </message>
    <message>
        <source>HDR Voreinstellung:</source>
        <translation>HDR preset:</translation>
    </message>
    <message>
        <source>Batch HDR Preset</source>
        <translation>HDR merge preset for every exposure series</translation>
    </message>
    <message>
        <source>PP Voreinstellung:</source>
        <translation>Post-processing preset:</translation>
    </message>
    <message>
        <source>Batch PostProcessing Preset</source>
        <translation>Post-processing preset for every exposure series</translation>
    </message>
    <message>
        <source>360 Grad Panorama mode</source>
        <translation>360° panorama mode</translation>
    </message>
    <message>
        <source>tooltip 360 Grad Panorama mode</source>
        <translation>Treat the images as 360° panoramas whose left and right edges meet</translation>
    </message>
    <message>
        <source>automatische Bildoptimierung</source>
        <translation>Automatic image optimisation</translation>
    </message>
    <message>
        <source>tooltip automatische Bildoptimierung</source>
        <translation>Optimise every result automatically</translation>
    </message>
    <message>
        <source>Belichtungsreihen</source>
        <translation>Exposure series</translation>
    </message>
    <message>
        <source>Batch Belichtungsreihenbereich</source>
        <translation>The exposure series found; a right click edits the grouping</translation>
    </message>
    <message>
        <source>Button alle Reihen aktivieren</source>
        <translation>Activate all series</translation>
    </message>
    <message>
        <source>alle Reihen aktivieren</source>
        <translation>Mark every series for processing</translation>
    </message>
    <message>
        <source>Button alle Reihen deaktivieren</source>
        <translation>Deactivate all series</translation>
    </message>
    <message>
        <source>alle Reihen deaktivieren</source>
        <translation>Exclude every series from processing</translation>
    </message>
    <message>
        <source>Button 1-Bild Reihen entfernen</source>
        <translation>Remove single-image series</translation>
    </message>
    <message>
        <source>1-Bild Reihen entfernen</source>
        <translation>Remove every series of a single image</translation>
    </message>
    <message>
        <source>Button selektierte einladen</source>
        <translation>Load selected images</translation>
    </message>
    <message>
        <source>Selektierte Bilder einladen</source>
        <translation>Load the selected images into the main window</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Stapelverarbeitung Abbrechen</source>
        <translation>Close batch processing</translation>
    </message>
    <message>
        <source>Stapelverarbeitung starten</source>
        <translation>Start batch processing</translation>
    </message>
    <message>
        <source>Stapelverarbeitung auf Standardwerte zurücksetzen</source>
        <translation>Reset batch processing to its defaults</translation>
    </message>
    <message>
        <source>Batchbutton Beenden</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Browser beenden</source>
        <translation>Close the browser</translation>
    </message>
    <message>
        <source>TIF 8-Bit (*.tif)</source>
        <translation>TIFF 8-bit (*.tif)</translation>
    </message>
    <message>
        <source>Jpeg 8-Bit (*.jpg)</source>
        <translation>JPEG 8-bit (*.jpg)</translation>
    </message>
    <message>
        <source>TIFF 16-Bit (*.tiff)</source>
        <translation>TIFF 16-bit (*.tiff)</translation>
    </message>
    <message>
        <source>PNG 16-Bit (*.png)</source>
        <translation>PNG 16-bit (*.png)</translation>
    </message>
    <message>
        <source>Jpeg 16-Bit (*.jp2)</source>
        <translation>JPEG 2000 16-bit (*.jp2)</translation>
    </message>
    <message>
        <source>Radiance RGBE (*.hdr)</source>
        <translation>Radiance RGBE (*.hdr)</translation>
    </message>
    <message>
        <source>Open EXR (*.exr)</source>
        <translation>OpenEXR (*.exr)</translation>
    </message>
    <message>
        <source>TIFF 32-Bit (*.tif32)</source>
        <translation>TIFF 32-bit (*.tif32)</translation>
    </message>
    <message>
        <source>Portable Floatmap 32-Bit (*.pfm)</source>
        <translation>Portable Float Map 32-bit (*.pfm)</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Batch Dateisortierung wurde aktiviert.</source>
        <translation>File sorting is switched on: the run moves the files of each series into a folder of its own and computes no images.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>HDRBatchExposureWidget</name>
    <message>
        <source>gefundene Belichtungsreihe</source>
        <translation>Exposure series found: its tick includes it in the processing, a right click edits it</translation>
    </message>
    <message>
        <source>gefundene Belichtungsreihe Browser</source>
        <translation>Exposure series found: a click picks an image, a double click on the result opens the series</translation>
    </message>
    <message>
        <source>Als Projekt öffnen</source>
        <translation>Open as project</translation>
    </message>
    <message>
        <source>Belichtungsreihe deaktivieren</source>
        <translation>Deactivate series</translation>
    </message>
    <message>
        <source>Belichtungsreihe entfernen</source>
        <translation>Remove series</translation>
    </message>
    <message>
        <source>Bild in neue Reihe verschieben</source>
        <translation>Move image to a new series</translation>
    </message>
    <message>
        <source>Bild ausschneiden</source>
        <translation>Cut image</translation>
    </message>
    <message>
        <source>Bild einfügen</source>
        <translation>Paste image</translation>
    </message>
    <message>
        <source>Bild entfernen</source>
        <translation>Remove image</translation>
    </message>
    <message>
        <source>HDR Berechnung</source>
        <translation>HDR merge</translation>
    </message>
    <message>
        <source>Post Processing</source>
        <translation>Post-processing</translation>
    </message>
    <message>
        <source>Belichtungsreihe konnte nicht geladen werden.</source>
        <translation>The exposure series could not be loaded.</translation>
    </message>
</context>
<context>
    <name>HDRBatchProcessThread</name>
    <message>
        <source>abgeschlossen</source>
        <translation>done</translation>
    </message>
    <message>
        <source>geschätze Restzeit</source>
        <translation>estimated time left</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>minute</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>Sekunde</source>
        <translation>second</translation>
    </message>
</context>
</TS>
