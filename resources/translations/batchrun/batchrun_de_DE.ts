<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>HDRBatchWindow</name>
    <message>
        <source>HDRBatchWindow Infotext</source>
        <translation>&lt;h3&gt;Stapelverarbeitung&lt;/h3&gt;&lt;p&gt;Wählen Sie einen Quellordner: seine Bilder werden zu Belichtungsreihen gruppiert. Prüfen und bearbeiten Sie die Reihen, wählen Sie Zielordner, Zielformat und Voreinstellungen und starten Sie die Berechnung. Jede aktive Reihe wird in voller Größe berechnet und im Zielordner gespeichert.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRBatchWindowBrowser Infotext</source>
        <translation>&lt;h3&gt;Belichtungsreihen-Browser&lt;/h3&gt;&lt;p&gt;Wählen Sie einen Ordner: seine Bilder werden zu Belichtungsreihen gruppiert. Öffnen Sie eine Reihe mit einem Doppelklick auf ihr Ergebnis, oder markieren Sie einzelne Bilder und laden Sie sie.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Zielpfad auswählen</source>
        <translation>Zielpfad auswählen</translation>
    </message>
    <message>
        <source>starte...</source>
        <translation>starte...</translation>
    </message>
    <message>
        <source>Progress Stapelverarbeitung starten</source>
        <translation>Stapelverarbeitung wird gestartet</translation>
    </message>
    <message>
        <source>Wird abgebrochen</source>
        <translation>Wird abgebrochen</translation>
    </message>
    <message>
        <source>Datei konnte nicht verschoben werden: %1</source>
        <translation>Datei konnte nicht verschoben werden: %1</translation>
    </message>
    <message>
        <source>Verknüpfung oder Datei außerhalb des Quellordners übersprungen: %1</source>
        <translation>Verknüpfung oder Datei außerhalb des Quellordners übersprungen: %1</translation>
    </message>
</context>
<context>
    <name>HDRBatchProcessThread</name>
    <message>
        <source>HDR Berechnung</source>
        <translation>HDR Berechnung</translation>
    </message>
    <message>
        <source>Belichtungsreihe konnte nicht geladen werden.</source>
        <translation>Belichtungsreihe konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Zu wenig Arbeitsspeicher</source>
        <translation>Zu wenig Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Post Processing</source>
        <translation>Post Processing</translation>
    </message>
    <message>
        <source>Speichere</source>
        <translation>Speichere</translation>
    </message>
    <message>
        <source>Dateifehler: %1 konnte nicht erstellt werden</source>
        <translation>Dateifehler: %1 konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>von einem anderen Vorgang gesperrt</source>
        <translation>von einem anderen Vorgang gesperrt</translation>
    </message>
    <message>
        <source>Das Ergebnis %1 wurde nicht vermerkt, eine neue Suche in seinem Ordner nimmt es als Belichtung auf: %2</source>
        <translation>Das Ergebnis %1 wurde nicht vermerkt, eine neue Suche in seinem Ordner nimmt es als Belichtung auf: %2</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Stapelverarbeitung</source>
        <translation>Stapelverarbeitung</translation>
    </message>
</context>
</TS>
