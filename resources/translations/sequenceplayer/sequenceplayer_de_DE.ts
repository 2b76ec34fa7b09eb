<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CSequencePlayer</name>
    <message>
        <source>Sequence Player</source>
        <translation>Sequenz-Player</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Enable Image Blend</source>
        <translation>Weich zwischen den Belichtungen überblenden; aus: Wechsel in der Mitte</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Weight Blend</source>
        <translation>Wie stark die Gewichtungskarten das Bild aufhellen oder abdunkeln</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode PingPong</source>
        <translation>Abwechselnd vorwärts und rückwärts abspielen</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode Forward</source>
        <translation>Vorwärts abspielen und am Anfang neu beginnen</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode Backward</source>
        <translation>Rückwärts abspielen und am Ende neu beginnen</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Play Pause</source>
        <translation>Wiedergabe starten oder anhalten</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Speed</source>
        <translation>Belichtungen pro Sekunde</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Defaults</source>
        <translation>Die Standard-Wiedergabeeinstellungen wiederherstellen</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Close</source>
        <translation>Den Sequenz-Player schließen</translation>
    </message>
</context>
<context>
    <name>HDRPanoramaView</name>
    <message>
        <source>Panorama Viewer</source>
        <translation>Panorama-Betrachter</translation>
    </message>
    <message>
        <source>Panorama Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Panoramaview reset</source>
        <translation>Zur Ausgangsansicht zurückkehren</translation>
    </message>
    <message>
        <source>tooltip Panoramaview MouseVertikalInvert</source>
        <translation>Die senkrechte Mausrichtung umkehren</translation>
    </message>
    <message>
        <source>tooltip Panoramaview MouseHorizontalInvert</source>
        <translation>Die waagerechte Mausrichtung umkehren</translation>
    </message>
    <message>
        <source>Panorama Automatic</source>
        <translation>Automatik</translation>
    </message>
    <message>
        <source>tooltip Panoramaview automatic</source>
        <translation>Automatisch umherschauen</translation>
    </message>
    <message>
        <source>Panorama Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip Panoramaview verlassen</source>
        <translation>Den Panorama-Betrachter schließen</translation>
    </message>
</context>
<context>
    <name>HDRHistoryView</name>
    <message>
        <source>History Viewer</source>
        <translation>Verlaufsansicht</translation>
    </message>
    <message>
        <source>tooltip Histoyview ImageButton</source>
        <translation>Die Bildeinträge zeigen</translation>
    </message>
    <message>
        <source>tooltip Histoyview ProjectButton</source>
        <translation>Die Projekteinträge zeigen</translation>
    </message>
    <message>
        <source>Tooltip History Daysback</source>
        <translation>Nur die Einträge dieses Zeitraums zeigen</translation>
    </message>
    <message>
        <source>tooltip History löschen</source>
        <translation>Alle Verlaufseinträge löschen</translation>
    </message>
    <message>
        <source>tooltip History automatisch</source>
        <translation>Automatisch durch die Einträge schwingen</translation>
    </message>
    <message>
        <source>History Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip Historyview verlassen</source>
        <translation>Die Verlaufsansicht schließen</translation>
    </message>
</context>
</TS>
