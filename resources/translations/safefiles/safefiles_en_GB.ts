<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>HDRSafeFile</name>
    <message>
        <source>kein Speicherplatz mehr frei</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>Datei zu groß</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>keine Berechtigung</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>Datenträger schreibgeschützt</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>Ordner nicht vorhanden</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>an dieser Stelle steht ein Ordner</source>
        <translation>a folder has this name</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler des Datenträgers</source>
        <translation>input/output error of the disk</translation>
    </message>
    <message>
        <source>nicht genug Arbeitsspeicher</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>Name zu lang</source>
        <translation>name too long</translation>
    </message>
    <message>
        <source>Inhalt konnte nicht erzeugt werden</source>
        <translation>the content could not be produced</translation>
    </message>
    <message>
        <source>die temporäre Datei wurde von außen ersetzt</source>
        <translation>the temporary file was replaced from outside</translation>
    </message>
    <message>
        <source>keine gewöhnliche Datei</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>kein Format für diese Dateiendung</source>
        <translation>no format for this file ending</translation>
    </message>
    <message>
        <source>an dieser Stelle steht eine Verknüpfung, sie wird nicht überschrieben</source>
        <translation>a link has this name and is not overwritten</translation>
    </message>
    <message>
        <source>die Datei wurde nicht vollständig geschrieben</source>
        <translation>the file was not written completely</translation>
    </message>
    <message>
        <source>nicht vorhanden</source>
        <translation>does not exist</translation>
    </message>
    <message>
        <source>ist bereits vorhanden</source>
        <translation>already exists</translation>
    </message>
    <message>
        <source>Systemfehler %1: %2</source>
        <translation>system error %1: %2</translation>
    </message>
    <message>
        <source>die Datei ist von einem anderen Vorgang gesperrt</source>
        <translation>the file is locked by another process</translation>
    </message>
    <message>
        <source>Eine Einstellung konnte nicht gespeichert werden.</source>
        <translation>A setting could not be saved.</translation>
    </message>
</context>
<context>
    <name>CRawModuleProfileControls</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>HDRPresetGroupBox</name>
    <message>
        <source>Favoriten</source>
        <translation>Favourites</translation>
    </message>
</context>
</TS>
