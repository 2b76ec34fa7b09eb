<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Berechne Post Processing</source>
        <translation>Calcul du post-traitement</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Das Handbuch wurde nicht gefunden:
%1</source>
        <translation>Le manuel est introuvable :
%1</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Tonemapping</source>
        <translation>Mappage des tons</translation>
    </message>
</context>
</TS>
