<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>CSequencePlayer</name>
    <message>
        <source>Sequence Player</source>
        <translation>Sequence Player</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Enable Image Blend</source>
        <translation>Cross-fade smoothly between the exposures; off: switch at the midpoint</translation>
    </message>
    <message>
        <source>Gewichtung</source>
        <translation>Weighting</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Weight Blend</source>
        <translation>How strongly the weight maps brighten or darken the picture</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode PingPong</source>
        <translation>Play forwards and backwards in turn</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode Forward</source>
        <translation>Play forwards and start again at the beginning</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode Backward</source>
        <translation>Play backwards and start again at the end</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Play Pause</source>
        <translation>Start or pause playback</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Speed</source>
        <translation>Exposures per second</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Defaults</source>
        <translation>Restore the default play settings</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Close</source>
        <translation>Close the sequence player</translation>
    </message>
</context>
<context>
    <name>HDRPanoramaView</name>
    <message>
        <source>Panorama Viewer</source>
        <translation>Panorama Viewer</translation>
    </message>
    <message>
        <source>Panorama Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>tooltip Panoramaview reset</source>
        <translation>Return to the starting view</translation>
    </message>
    <message>
        <source>tooltip Panoramaview MouseVertikalInvert</source>
        <translation>Invert the vertical mouse direction</translation>
    </message>
    <message>
        <source>tooltip Panoramaview MouseHorizontalInvert</source>
        <translation>Invert the horizontal mouse direction</translation>
    </message>
    <message>
        <source>Panorama Automatic</source>
        <translation>Auto tour</translation>
    </message>
    <message>
        <source>tooltip Panoramaview automatic</source>
        <translation>Look around automatically</translation>
    </message>
    <message>
        <source>Panorama Exit</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Panoramaview verlassen</source>
        <translation>Close the panorama viewer</translation>
    </message>
</context>
<context>
    <name>HDRHistoryView</name>
    <message>
        <source>History Viewer</source>
        <translation>History Viewer</translation>
    </message>
    <message>
        <source>Bilder</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>tooltip Histoyview ImageButton</source>
        <translation>Show the image entries</translation>
    </message>
    <message>
        <source>Projekte</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>tooltip Histoyview ProjectButton</source>
        <translation>Show the project entries</translation>
    </message>
    <message>
        <source>Tooltip History Daysback</source>
        <translation>Show only the entries of this period</translation>
    </message>
    <message>
        <source>heute</source>
        <translation>today</translation>
    </message>
    <message>
        <source>1 Woche</source>
        <translation>1 week</translation>
    </message>
    <message>
        <source>1 Monat</source>
        <translation>1 month</translation>
    </message>
    <message>
        <source>3 Monate</source>
        <translation>3 months</translation>
    </message>
    <message>
        <source>1 Jahr</source>
        <translation>1 year</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>all</translation>
    </message>
    <message>
        <source>History löschen</source>
        <translation>Delete history</translation>
    </message>
    <message>
        <source>tooltip History löschen</source>
        <translation>Delete all history entries</translation>
    </message>
    <message>
        <source>Automatisch</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>tooltip History automatisch</source>
        <translation>Swing through the entries automatically</translation>
    </message>
    <message>
        <source>History Exit</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Historyview verlassen</source>
        <translation>Close the history viewer</translation>
    </message>
    <message>
        <source>History löschen?</source>
        <translation>Delete history?</translation>
    </message>
    <message>
        <source>Wollen Sie alle History Einträge endgültig löschen?</source>
        <translation>Do you want to delete all history entries permanently?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Eintrag</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Auflösung</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>Megapixel</source>
        <translation>megapixels</translation>
    </message>
    <message>
        <source>Kameradaten</source>
        <translation>Camera data</translation>
    </message>
    <message>
        <source>Hinzugefügt</source>
        <translation>Added</translation>
    </message>
    <message>
        <source>keine Einträge gefunden</source>
        <translation>no entries found</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Verlauf aktualisieren</source>
        <translation>Updating history</translation>
    </message>
</context>
</TS>
