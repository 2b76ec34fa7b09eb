<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>HDRBenchmarkWindow</name>
    <message>
        <source>Benchmark Window Title</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Benchmark Exit</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip BenchnarkWindow verlassen</source>
        <translation>Close the benchmark window</translation>
    </message>
</context>
<context>
    <name>Benchmark</name>
    <message>
        <source>Benchmark</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Tonemapping</source>
        <translation>Tone mapping</translation>
    </message>
    <message>
        <source>Geometrie</source>
        <translation>Geometry</translation>
    </message>
    <message>
        <source>Details extrahieren</source>
        <translation>Extracting details</translation>
    </message>
    <message>
        <source>Farbtöne</source>
        <translation>Colour tones</translation>
    </message>
    <message>
        <source>Skizze</source>
        <translation>Sketch</translation>
    </message>
    <message>
        <source>Ihr Ergebnis</source>
        <translation>Your result</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>Marks</translation>
    </message>
</context>
<context>
    <name>Statistic</name>
    <message>
        <source>Megapixel/Sekunde</source>
        <translation>megapixels/second</translation>
    </message>
</context>
</TS>
