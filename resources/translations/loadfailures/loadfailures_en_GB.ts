<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>CLoadThread</name>
    <message>
        <source>Die Datei wurde nicht gefunden.</source>
        <translation>The file was not found.</translation>
    </message>
    <message>
        <source>Die Datei darf nicht gelesen werden (keine Berechtigung).</source>
        <translation>The file may not be read (no permission).</translation>
    </message>
    <message>
        <source>Die Datei kann nicht gelesen werden.</source>
        <translation>The file cannot be read.</translation>
    </message>
</context>
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Für die Belichtungsreihe in %1 × %2 Pixeln reicht der Arbeitsspeicher nicht.</source>
        <translation>There is not enough memory for the exposure series at %1 × %2 pixels.</translation>
    </message>
</context>
</TS>
