<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>tooltip Radar groupBox</source>
        <translation>Lupe: links das Bild vor, rechts nach der Nachbearbeitung, an der Stelle unter dem Mauszeiger. Die Taste %1 hält die Lupe fest oder löst sie wieder.</translation>
    </message>
</context>
</TS>
