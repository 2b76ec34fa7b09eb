<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Das Projekt enthält %1 Undo-Punkte; keiner ist vollständig, keiner wurde übernommen</source>
        <translation>The project holds %1 undo points; none of them is complete, none was restored</translation>
    </message>
    <message>
        <source>Das Projekt enthält %1 Undo-Punkte, davon %2 unvollständige; die neuesten %3 vollständigen wurden übernommen</source>
        <translation>The project holds %1 undo points, %2 of them incomplete; the newest %3 complete ones were restored</translation>
    </message>
    <message>
        <source>Der Undo-Punkt wurde nicht gespeichert.</source>
        <translation>The undo point was not saved.</translation>
    </message>
    <message>
        <source>Das Projekt wurde nicht geöffnet; an seinen Dateien wurde nichts verändert.</source>
        <translation>The project was not opened; nothing was changed in its files.</translation>
    </message>
    <message>
        <source>Von %1 Undo-Punkten des Projekts wurden %2 übernommen.</source>
        <translation>%2 of the project's %1 undo points were taken over.</translation>
    </message>
    <message>
        <source>konnte nicht kopiert werden</source>
        <translation>could not be copied</translation>
    </message>
    <message>
        <source>Das Projekt wurde nicht gespeichert; die frühere Projektdatei bleibt unverändert.</source>
        <translation>The project was not saved; the earlier project file is unchanged.</translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation>Load project</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Projektdateien unvollständig.</source>
        <translation>Project files incomplete.</translation>
    </message>
    <message>
        <source>Eine unterbrochene Speicherung des Projekts wurde abgeschlossen.</source>
        <translation>An interrupted save of the project was completed.</translation>
    </message>
    <message>
        <source>Eine unterbrochene Speicherung des Projekts wurde verworfen; der vorherige Stand wurde wiederhergestellt.</source>
        <translation>An interrupted save of the project was discarded; the previous state was restored.</translation>
    </message>
    <message>
        <source>Projektdateien sind nicht kompatibel.</source>
        <translation>Project files are not compatible.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Undo-Speicherplatz</source>
        <translation>Undo disk space</translation>
    </message>
    <message>
        <source>Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie die Undo-Punkte automatisch bereinigen lassen?</source>
        <translation>There is little space left for further undo points. Do you want the undo points to be cleaned up automatically?</translation>
    </message>
    <message>
        <source>Undo recovery</source>
        <translation>Undo recovery</translation>
    </message>
    <message>
        <source>MyProject</source>
        <translation>MyProject</translation>
    </message>
    <message>
        <source>Projekt überschreiben nicht nöglich</source>
        <translation>Project cannot be overwritten</translation>
    </message>
    <message>
        <source>Beispielprojekte können nicht überschrieben werden.</source>
        <translation>Example projects cannot be overwritten.</translation>
    </message>
    <message>
        <source>Projekt nicht gespeichert. Speichern?</source>
        <translation>Project not saved. Save?</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Projekt speichern</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation>Load project</translation>
    </message>
    <message>
        <source>Undo-Daten bereinigen</source>
        <translation>Cleaning up undo data</translation>
    </message>
</context>
<context>
    <name>HDRTimelineDockWidget</name>
    <message>
        <source>tooltip Timeline-Punkt einladen</source>
        <translation>Return to this undo point</translation>
    </message>
    <message>
        <source>tooltip Timeline-Punkt löschen</source>
        <translation>Delete this undo point</translation>
    </message>
    <message>
        <source>Undo-Eintrag</source>
        <translation>undo point</translation>
    </message>
    <message>
        <source>Undo-Einträge</source>
        <translation>undo points</translation>
    </message>
    <message>
        <source>verfügbar</source>
        <translation>available</translation>
    </message>
    <message>
        <source>Löschen eines Undo-Punktes</source>
        <translation>Delete an undo point</translation>
    </message>
    <message>
        <source>Soll dieser Undo-Punkt wirklich gelöscht werden?</source>
        <translation>Do you really want to delete this undo point?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>HDRProjectFiles</name>
    <message>
        <source>eine Verknüpfung; Projekte werden nicht über Verknüpfungen geöffnet oder gespeichert</source>
        <translation>a link; projects are not opened or saved through links</translation>
    </message>
    <message>
        <source>gehört zu keiner erkennbaren Speicherung des Projekts und bleibt unverändert</source>
        <translation>belongs to no recognisable save of the project and is left unchanged</translation>
    </message>
    <message>
        <source>wurde nach einer unterbrochenen Speicherung verändert; es ist nicht erkennbar, zu welchem Stand es gehört</source>
        <translation>was changed after an interrupted save; it cannot be told which state it belongs to</translation>
    </message>
    <message>
        <source>eine andere Speicherung hält das Projekt gerade; es bleibt unverändert</source>
        <translation>another save is holding the project; it is left unchanged</translation>
    </message>
</context>
</TS>
