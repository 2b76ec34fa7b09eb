<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Automatischer Schwarz/Weißpunkt</source>
        <translation>Automatic black and white point</translation>
    </message>
    <message>
        <source>Belichtungen werden ermittelt</source>
        <translation>Determining the exposures</translation>
    </message>
    <message>
        <source>Belichtungsreihen Optimierung abgeschlossen</source>
        <translation>Exposure series optimisation finished</translation>
    </message>
    <message>
        <source>Belichtungsreihenbild wird dekomprimiert</source>
        <translation>Decompressing exposure series image</translation>
    </message>
    <message>
        <source>Belichtungsreihenbild wird komprimiert</source>
        <translation>Compressing exposure series image</translation>
    </message>
    <message>
        <source>Berechne Belichtungsreihen Optimierung</source>
        <translation>Optimising the exposure series</translation>
    </message>
    <message>
        <source>Berechne Bildausrichtung</source>
        <translation>Calculating image alignment</translation>
    </message>
    <message>
        <source>Berechne Detail-Bildausrichtung</source>
        <translation>Calculating detail alignment</translation>
    </message>
    <message>
        <source>Berechne HDR-Bild</source>
        <translation>Calculating HDR image</translation>
    </message>
    <message>
        <source>Berechne Mikrodetail-Bildausrichtung</source>
        <translation>Calculating micro-detail alignment</translation>
    </message>
    <message>
        <source>Berechne Rotate-Bildausrichtung</source>
        <translation>Calculating rotation alignment</translation>
    </message>
    <message>
        <source>Berechne Verschiebungs-Bildausrichtung</source>
        <translation>Calculating shift alignment</translation>
    </message>
    <message>
        <source>Berechne Zoom-Bildausrichtung</source>
        <translation>Calculating zoom alignment</translation>
    </message>
    <message>
        <source>Bild wird vorbereitet</source>
        <translation>Preparing image</translation>
    </message>
    <message>
        <source>Bitte Geduld</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>Dateifehler:</source>
        <translation>File error:</translation>
    </message>
    <message>
        <source>Die Bildgröße im Projekt ist ungültig</source>
        <translation>The image size in the project is invalid</translation>
    </message>
    <message>
        <source>Die geladene Bilddatei hat eine zu geringe Auflösung.</source>
        <translation>The loaded image file has too low a resolution.</translation>
    </message>
    <message>
        <source>Die geladene Bilddatei hat nicht die passene Auflösung.</source>
        <translation>The loaded image file does not have the matching resolution.</translation>
    </message>
    <message>
        <source>Die maximale Anzahl ladbarer Bilddateien ist erreicht.</source>
        <translation>The maximum number of image files that can be loaded has been reached.</translation>
    </message>
    <message>
        <source>Eine Datei konnte nicht geschrieben werden</source>
        <translation>A file could not be written</translation>
    </message>
    <message>
        <source>Entrausche HDR-Bild</source>
        <translation>Denoising HDR image</translation>
    </message>
    <message>
        <source>Ermittle Geisterbilder</source>
        <translation>Detecting ghosts</translation>
    </message>
    <message>
        <source>Erstelle Preview Belichtungsreihe</source>
        <translation>Creating preview exposure series</translation>
    </message>
    <message>
        <source>Erzeuge Gewichtungsmaps</source>
        <translation>Creating weight maps</translation>
    </message>
    <message>
        <source>Erzeuge Luminanz-Karte</source>
        <translation>Creating luminance map</translation>
    </message>
    <message>
        <source>Erzeuge Previewbilder</source>
        <translation>Creating preview images</translation>
    </message>
    <message>
        <source>Erzeuge synthetische Bilder</source>
        <translation>Creating synthetic images</translation>
    </message>
    <message>
        <source>Es konnten nicht alle Bilder geladen werden.</source>
        <translation>Not all images could be loaded.</translation>
    </message>
    <message>
        <source>Fusioniere Belichtungsreihe</source>
        <translation>Fusing exposure series</translation>
    </message>
    <message>
        <source>Glätte Geisterbildbereiche</source>
        <translation>Smoothing ghost areas</translation>
    </message>
    <message>
        <source>Glätte Gewichtungsmaps</source>
        <translation>Smoothing weight maps</translation>
    </message>
    <message>
        <source>HDR-Berechnung abgeschlossen</source>
        <translation>HDR calculation finished</translation>
    </message>
    <message>
        <source>Keine aktive Belichtung für die HDR-Erzeugung vorhanden.</source>
        <translation>No active exposure for creating the HDR image.</translation>
    </message>
    <message>
        <source>Lade Projektdatei.</source>
        <translation>Loading project file.</translation>
    </message>
    <message>
        <source>Masterbild wird temporär umbelichtet</source>
        <translation>Temporarily re-exposing the master image</translation>
    </message>
    <message>
        <source>Masterbild wird wieder hergestellt</source>
        <translation>Restoring the master image</translation>
    </message>
    <message>
        <source>Normalisiere Gewichtungsmaps</source>
        <translation>Normalising weight maps</translation>
    </message>
    <message>
        <source>Projekt could not be loaded</source>
        <translation>Project could not be loaded</translation>
    </message>
    <message>
        <source>Projekt geladen</source>
        <translation>Project loaded</translation>
    </message>
    <message>
        <source>Projekt gespeichert</source>
        <translation>Project saved</translation>
    </message>
    <message>
        <source>Speichere Projektdatei.</source>
        <translation>Saving project file.</translation>
    </message>
    <message>
        <source>Unnötige Bereiche werden entfernt</source>
        <translation>Removing unneeded borders</translation>
    </message>
    <message>
        <source>Zu viele aktive Belichtungen für die HDR-Erzeugung (höchstens %1).</source>
        <translation>Too many active exposures for creating the HDR image (at most %1).</translation>
    </message>
    <message>
        <source>benötigt keine Ausrichtung</source>
        <translation>needs no alignment</translation>
    </message>
    <message>
        <source>enthält einen Leerzeiger</source>
        <translation>contains a null pointer</translation>
    </message>
    <message>
        <source>enthält zu wenig Information</source>
        <translation>contains too little information</translation>
    </message>
    <message>
        <source>erreichte keine Verbesserung</source>
        <translation>achieved no improvement</translation>
    </message>
    <message>
        <source>nicht genug freier Speicher verfügbar</source>
        <translation>not enough free memory available</translation>
    </message>
    <message>
        <source>wird temporär umbelichtet</source>
        <translation>is temporarily re-exposed</translation>
    </message>
</context>
<context>
    <name>CImageLoader</name>
    <message>
        <source>Lade Bild</source>
        <translation>Loading image</translation>
    </message>
    <message>
        <source>Ladevorgang</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Prüfe Datei</source>
        <translation>Checking file</translation>
    </message>
</context>
<context>
    <name>CLoadThread</name>
    <message>
        <source>Datei ist kein Bild</source>
        <translation>File is not an image</translation>
    </message>
</context>
<context>
    <name>HDRApplication</name>
    <message>
        <source>Betriebssystem</source>
        <translation>Operating system</translation>
    </message>
    <message>
        <source>Client Version</source>
        <translation>Client version</translation>
    </message>
    <message>
        <source>Ein schwerwiegender Fehler ist aufgetreten</source>
        <translation>A serious error has occurred</translation>
    </message>
    <message>
        <source>Ein schwerwiegender Speicherfehler ist aufgetreten</source>
        <translation>A serious memory error has occurred</translation>
    </message>
    <message>
        <source>Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten regulären Programmstart automatisch geladen.</source>
        <translation>A project file has been saved - this project will be loaded automatically at the next regular start of the program.</translation>
    </message>
</context>
<context>
    <name>HDRProgressThread</name>
    <message>
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
</context>
<context>
    <name>HDRProgressWindow</name>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Es ist ein Fehler aufgetreten, Protokoll oder fortfahren</source>
        <translation>An error has occurred: see the log or continue</translation>
    </message>
    <message>
        <source>Fortfahren</source>
        <translation>Continue</translation>
    </message>
</context>
<context>
    <name>HDRStatisticWindow</name>
    <message>
        <source>Statistic Exit</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Statistic Window Title</source>
        <translation>Usage statistics</translation>
    </message>
    <message>
        <source>tooltip StatistikWindow verlassen</source>
        <translation>Close the statistics window</translation>
    </message>
</context>
<context>
    <name>IExposure</name>
    <message>
        <source>Datei konnte nicht geladen werden.</source>
        <translation>File could not be loaded.</translation>
    </message>
    <message>
        <source>Die Bilddatei konnte nicht neu geladen werden</source>
        <translation>The image file could not be reloaded</translation>
    </message>
    <message>
        <source>Die neu geladene Bilddatei hat nicht die passene Auflösung</source>
        <translation>The reloaded image file does not have the matching resolution</translation>
    </message>
    <message>
        <source>Entrauschen wird berechnet</source>
        <translation>Calculating noise reduction</translation>
    </message>
    <message>
        <source>Es steht nicht genug Arbeitsspeicher zur Verfügung.</source>
        <translation>Not enough memory is available.</translation>
    </message>
    <message>
        <source>Es steht nicht genügend Arbeitsspeicher zur Verfügung.</source>
        <translation>Not enough memory is available.</translation>
    </message>
    <message>
        <source>Hotpixel werden entfernt</source>
        <translation>Removing hot pixels</translation>
    </message>
    <message>
        <source>Kritischer Fehler</source>
        <translation>Critical error</translation>
    </message>
    <message>
        <source>Weißabgleich wird berechnet</source>
        <translation>Calculating white balance</translation>
    </message>
    <message>
        <source>dunkle Bereiche werden optimiert</source>
        <translation>optimising dark areas</translation>
    </message>
</context>
<context>
    <name>PPPresetCategory</name>
    <message>
        <source>Architektur, Innenraum</source>
        <translation>Architecture, Interior</translation>
    </message>
    <message>
        <source>Architektur, Klar</source>
        <translation>Architecture, Clear</translation>
    </message>
    <message>
        <source>Architektur, Nacht</source>
        <translation>Architecture, Night</translation>
    </message>
    <message>
        <source>Architektur, Struktur</source>
        <translation>Architecture, Texture</translation>
    </message>
    <message>
        <source>Kunst, Malerei</source>
        <translation>Art, Painting</translation>
    </message>
    <message>
        <source>Kunst, Relief</source>
        <translation>Art, Relief</translation>
    </message>
    <message>
        <source>Kunst, Retro, Nebel</source>
        <translation>Art, Retro, Mist</translation>
    </message>
    <message>
        <source>Kunst, Zeichnung</source>
        <translation>Art, Drawing</translation>
    </message>
    <message>
        <source>Landschaft, Herbst</source>
        <translation>Landscape, Autumn</translation>
    </message>
    <message>
        <source>Landschaft, Himmel</source>
        <translation>Landscape, Sky</translation>
    </message>
    <message>
        <source>Landschaft, Nebel</source>
        <translation>Landscape, Mist</translation>
    </message>
    <message>
        <source>Landschaft, Wolken</source>
        <translation>Landscape, Clouds</translation>
    </message>
    <message>
        <source>Natur, Ausgewogen</source>
        <translation>Nature, Balanced</translation>
    </message>
    <message>
        <source>Natur, Details</source>
        <translation>Nature, Detail</translation>
    </message>
    <message>
        <source>Natur, Hell</source>
        <translation>Nature, Bright</translation>
    </message>
    <message>
        <source>Natur, Weich</source>
        <translation>Nature, Soft</translation>
    </message>
    <message>
        <source>Schwarzweiß, Filter</source>
        <translation>Black and white, Filter</translation>
    </message>
    <message>
        <source>Schwarzweiß, Klassisch</source>
        <translation>Black and white, Classic</translation>
    </message>
    <message>
        <source>Schwarzweiß, Kontrast</source>
        <translation>Black and white, Contrast</translation>
    </message>
    <message>
        <source>Schwarzweiß, Sepia, Herbst</source>
        <translation>Black and white, Sepia, Autumn</translation>
    </message>
    <message>
        <source>Surreal, Grunge</source>
        <translation>Surreal, Grunge</translation>
    </message>
    <message>
        <source>Surreal, Kräftig</source>
        <translation>Surreal, Vivid</translation>
    </message>
    <message>
        <source>Surreal, Leuchten</source>
        <translation>Surreal, Glow</translation>
    </message>
    <message>
        <source>Surreal, Nebel, Herbst</source>
        <translation>Surreal, Mist, Autumn</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Belichtungsoptimierung</source>
        <translation>Exposure optimisation</translation>
    </message>
    <message>
        <source>Bildausrichtung</source>
        <translation>Image alignment</translation>
    </message>
    <message>
        <source>Bilder laden</source>
        <translation>Loading images</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Image preparation</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Ghost removal</translation>
    </message>
    <message>
        <source>HDR Erzeugung</source>
        <translation>HDR creation</translation>
    </message>
    <message>
        <source>Ladevorgang</source>
        <translation>Loading</translation>
    </message>
</context>
<context>
    <name>Statistic</name>
    <message>
        <source>About Fenster angezeigt</source>
        <translation>About window shown</translation>
    </message>
    <message>
        <source>An Externe Programme übertragene Bilddateien</source>
        <translation>Image files sent to other programs</translation>
    </message>
    <message>
        <source>Aufwendigste Berechnung (in Sekunden)</source>
        <translation>Longest calculation (in seconds)</translation>
    </message>
    <message>
        <source>Belichtungsreihe horizontal gespiegelt</source>
        <translation>Exposure series flipped horizontally</translation>
    </message>
    <message>
        <source>Belichtungsreihe nach links rotiert</source>
        <translation>Exposure series rotated left</translation>
    </message>
    <message>
        <source>Belichtungsreihe nach rechts rotiert</source>
        <translation>Exposure series rotated right</translation>
    </message>
    <message>
        <source>Belichtungsreihe vertikal gespiegelt</source>
        <translation>Exposure series flipped vertically</translation>
    </message>
    <message>
        <source>Belichtungsreihen eingeladen</source>
        <translation>Exposure series loaded</translation>
    </message>
    <message>
        <source>Belichtungsreihen per Drag &amp; Drop geladen</source>
        <translation>Exposure series loaded by drag and drop</translation>
    </message>
    <message>
        <source>Benchmark geöffnet</source>
        <translation>Benchmark opened</translation>
    </message>
    <message>
        <source>Bestehende Projekte eingeladen</source>
        <translation>Existing projects loaded</translation>
    </message>
    <message>
        <source>Bilddaten-Browser geöffnet</source>
        <translation>Image data browser opened</translation>
    </message>
    <message>
        <source>Durchschnittliche Anzahl Bilddateien pro Belichtungsreihe</source>
        <translation>Average number of image files per exposure series</translation>
    </message>
    <message>
        <source>EXIF-Informationen geöffnet</source>
        <translation>EXIF information opened</translation>
    </message>
    <message>
        <source>Echtzeit Animationsmodus</source>
        <translation>Real-time animation mode</translation>
    </message>
    <message>
        <source>Einstellungen geöffnet</source>
        <translation>Settings opened</translation>
    </message>
    <message>
        <source>Einzelbilder eingeladen</source>
        <translation>Single images loaded</translation>
    </message>
    <message>
        <source>Einzelbilder per Drag &amp; Drop geladen</source>
        <translation>Single images loaded by drag and drop</translation>
    </message>
    <message>
        <source>Ergebnisbilder gespeichert</source>
        <translation>Result images saved</translation>
    </message>
    <message>
        <source>Fenster zurückgesetzt</source>
        <translation>Windows reset</translation>
    </message>
    <message>
        <source>Geladene Wiederherstellungspunkte</source>
        <translation>Restore points loaded</translation>
    </message>
    <message>
        <source>Gesicherte Wiederherstellungspunkte</source>
        <translation>Restore points saved</translation>
    </message>
    <message>
        <source>Grenzpixelanzeige angesehen</source>
        <translation>Clipped pixel display viewed</translation>
    </message>
    <message>
        <source>Größte geladene Bilddatei (in Megapixel)</source>
        <translation>Largest image file loaded (in megapixels)</translation>
    </message>
    <message>
        <source>HDR-Painter aktiviert</source>
        <translation>HDR painter activated</translation>
    </message>
    <message>
        <source>Hilfe geöffnet</source>
        <translation>Help opened</translation>
    </message>
    <message>
        <source>Homepage aufgerufen</source>
        <translation>Home page visited</translation>
    </message>
    <message>
        <source>Höchste Anzahl von Bilddateien in einer Belichtungsreihe</source>
        <translation>Highest number of image files in an exposure series</translation>
    </message>
    <message>
        <source>In Belichtungsreihen geladene Bilddateien</source>
        <translation>Image files loaded into exposure series</translation>
    </message>
    <message>
        <source>Kratzer &amp; Sensorfehlerkorrektur geöffnet</source>
        <translation>Scratch and sensor defect correction opened</translation>
    </message>
    <message>
        <source>Laden &amp; Speichern</source>
        <translation>Loading and saving</translation>
    </message>
    <message>
        <source>Modulnutzung</source>
        <translation>Module use</translation>
    </message>
    <message>
        <source>Neue Projekte angelegt</source>
        <translation>New projects created</translation>
    </message>
    <message>
        <source>Ordner per Drag &amp; Drop geladen</source>
        <translation>Folders loaded by drag and drop</translation>
    </message>
    <message>
        <source>Panoramaviewer geöffnet</source>
        <translation>Panorama viewer opened</translation>
    </message>
    <message>
        <source>Post-Processing &amp; Voreinstellungen</source>
        <translation>Post-processing and presets</translation>
    </message>
    <message>
        <source>Preset-Combiner</source>
        <translation>Preset combiner</translation>
    </message>
    <message>
        <source>Programmstarts</source>
        <translation>Program starts</translation>
    </message>
    <message>
        <source>Projekte per Drag &amp; Drop geladen</source>
        <translation>Projects loaded by drag and drop</translation>
    </message>
    <message>
        <source>RAW-Entwicklung geöffnet</source>
        <translation>RAW development opened</translation>
    </message>
    <message>
        <source>Rotation nachträglich ausgerichtet</source>
        <translation>Rotation aligned afterwards</translation>
    </message>
    <message>
        <source>Stapelverarbeitung geöffnet</source>
        <translation>Batch processing opened</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Updatepage aufgerufen</source>
        <translation>Update page visited</translation>
    </message>
    <message>
        <source>Verschiebungen nachträglich ausgerichtet</source>
        <translation>Shifts aligned afterwards</translation>
    </message>
    <message>
        <source>Vom Plugin importierte Bilddateien</source>
        <translation>Image files imported from the plug-in</translation>
    </message>
    <message>
        <source>Voreinstellungen erzeugt</source>
        <translation>Presets created</translation>
    </message>
    <message>
        <source>Voreinstellungen exportiert</source>
        <translation>Presets exported</translation>
    </message>
    <message>
        <source>Voreinstellungen gelöscht</source>
        <translation>Presets deleted</translation>
    </message>
    <message>
        <source>Voreinstellungen importiert</source>
        <translation>Presets imported</translation>
    </message>
    <message>
        <source>Voreinstellungen umbenannt</source>
        <translation>Presets renamed</translation>
    </message>
    <message>
        <source>Zoom nachträglich ausgerichtet</source>
        <translation>Zoom aligned afterwards</translation>
    </message>
    <message>
        <source>Zusatzfunktionen</source>
        <translation>Additional functions</translation>
    </message>
</context>
</TS>
