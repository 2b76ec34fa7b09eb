<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Bild einladen</source>
        <translation>Charger une image</translation>
    </message>
    <message>
        <source>Einzelbild laden</source>
        <translation>Charger une image unique</translation>
    </message>
    <message>
        <source>Belichtungsreihe laden</source>
        <translation>Charger une série d’expositions</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>Es können maximal %1 Bilder geladen werden.</source>
        <translation>%1 images au maximum peuvent être chargées.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ladevorgang abgelehnt</source>
        <translation>Chargement refusé</translation>
    </message>
    <message>
        <source>Der Ladevorgang konnte nicht während des Batch ausgeführt werden.</source>
        <translation>Les fichiers n’ont pas pu être chargés pendant le traitement par lots. Ils seront chargés à la fin de celui-ci.</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Bild einladen</source>
        <translation>Chargement de l’image</translation>
    </message>
</context>
</TS>
