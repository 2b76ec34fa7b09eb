<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Berechne Post Processing</source>
        <translation>Calculating post-processing</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Das Handbuch wurde nicht gefunden:
%1</source>
        <translation>The manual was not found:
%1</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Tonemapping</source>
        <translation>Tone mapping</translation>
    </message>
</context>
</TS>
