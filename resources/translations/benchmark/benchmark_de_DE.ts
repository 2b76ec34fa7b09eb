<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>HDRBenchmarkWindow</name>
    <message>
        <source>Benchmark Window Title</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Benchmark Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>tooltip BenchnarkWindow verlassen</source>
        <translation>Das Benchmark-Fenster schließen</translation>
    </message>
</context>
<context>
    <name>Benchmark</name>
    <message>
        <source>Marks</source>
        <translation>Punkte</translation>
    </message>
</context>
</TS>
