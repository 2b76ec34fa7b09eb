<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>HDRPresetsDockWidget</name>
    <message>
        <source>Preset Import Messagetitle</source>
        <translation>Preset-Import</translation>
    </message>
</context>
</TS>
