<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>CLoadThread</name>
    <message>
        <source>Die Datei wurde nicht gefunden.</source>
        <translation>Le fichier est introuvable.</translation>
    </message>
    <message>
        <source>Die Datei darf nicht gelesen werden (keine Berechtigung).</source>
        <translation>La lecture du fichier n’est pas autorisée (permission refusée).</translation>
    </message>
    <message>
        <source>Die Datei kann nicht gelesen werden.</source>
        <translation>Le fichier ne peut pas être lu.</translation>
    </message>
</context>
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Für die Belichtungsreihe in %1 × %2 Pixeln reicht der Arbeitsspeicher nicht.</source>
        <translation>La mémoire ne suffit pas pour la série d’expositions en %1 × %2 pixels.</translation>
    </message>
</context>
</TS>
