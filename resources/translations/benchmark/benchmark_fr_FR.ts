<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDRBenchmarkWindow</name>
    <message>
        <source>Benchmark Window Title</source>
        <translation>Banc d'essai</translation>
    </message>
    <message>
        <source>Benchmark Exit</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>tooltip BenchnarkWindow verlassen</source>
        <translation>Fermer la fenêtre du banc d'essai</translation>
    </message>
</context>
<context>
    <name>Benchmark</name>
    <message>
        <source>Benchmark</source>
        <translation>Banc d'essai</translation>
    </message>
    <message>
        <source>Tonemapping</source>
        <translation>Mappage des tons</translation>
    </message>
    <message>
        <source>Geometrie</source>
        <translation>Géométrie</translation>
    </message>
    <message>
        <source>Details extrahieren</source>
        <translation>Extraction des détails</translation>
    </message>
    <message>
        <source>Farbtöne</source>
        <translation>Tons de couleur</translation>
    </message>
    <message>
        <source>Skizze</source>
        <translation>Esquisse</translation>
    </message>
    <message>
        <source>Ihr Ergebnis</source>
        <translation>Votre résultat</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>points</translation>
    </message>
</context>
<context>
    <name>Statistic</name>
    <message>
        <source>Megapixel/Sekunde</source>
        <translation>mégapixels/seconde</translation>
    </message>
</context>
</TS>
