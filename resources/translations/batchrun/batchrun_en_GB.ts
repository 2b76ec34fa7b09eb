<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>HDRBatchWindow</name>
    <message>
        <source>HDRBatchWindow Infotext</source>
        <translation>&lt;h3&gt;Batch processing&lt;/h3&gt;&lt;p&gt;Choose a source folder: its images are grouped into exposure series. Check and edit the series, choose the target folder, the output format and the presets, then start. Every active series is computed at full size and saved in the target folder.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRBatchWindowBrowser Infotext</source>
        <translation>&lt;h3&gt;Exposure series browser&lt;/h3&gt;&lt;p&gt;Choose a folder: its images are grouped into exposure series. Open a series by double-clicking its result, or mark single images and load them.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Zielpfad auswählen</source>
        <translation>Choose target folder</translation>
    </message>
    <message>
        <source>starte...</source>
        <translation>starting...</translation>
    </message>
    <message>
        <source>Progress Stapelverarbeitung starten</source>
        <translation>Starting batch processing</translation>
    </message>
    <message>
        <source>Wird abgebrochen</source>
        <translation>Cancelling</translation>
    </message>
    <message>
        <source>Datei konnte nicht verschoben werden: %1</source>
        <translation>File could not be moved: %1</translation>
    </message>
    <message>
        <source>Verknüpfung oder Datei außerhalb des Quellordners übersprungen: %1</source>
        <translation>Link or file outside the source folder skipped: %1</translation>
    </message>
</context>
<context>
    <name>HDRBatchProcessThread</name>
    <message>
        <source>HDR Berechnung</source>
        <translation>HDR calculation</translation>
    </message>
    <message>
        <source>Belichtungsreihe konnte nicht geladen werden.</source>
        <translation>The exposure series could not be loaded.</translation>
    </message>
    <message>
        <source>Zu wenig Arbeitsspeicher</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <source>Post Processing</source>
        <translation>Post-processing</translation>
    </message>
    <message>
        <source>Speichere</source>
        <translation>Saving</translation>
    </message>
    <message>
        <source>Dateifehler: %1 konnte nicht erstellt werden</source>
        <translation>File error: %1 could not be created</translation>
    </message>
    <message>
        <source>von einem anderen Vorgang gesperrt</source>
        <translation>locked by another process</translation>
    </message>
    <message>
        <source>Das Ergebnis %1 wurde nicht vermerkt, eine neue Suche in seinem Ordner nimmt es als Belichtung auf: %2</source>
        <translation>The result %1 was not recorded; a new scan of its folder will take it as an exposure: %2</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Stapelverarbeitung</source>
        <translation>Batch processing</translation>
    </message>
</context>
</TS>
