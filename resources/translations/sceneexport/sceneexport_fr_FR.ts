<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Belichtungsreihe exportieren</source>
        <translation>Exporter la série d'expositions</translation>
    </message>
    <message>
        <source>Belichtungsreihe wird exportiert.</source>
        <translation>Exportation de la série d'expositions.</translation>
    </message>
    <message>
        <source>Belichtungsreihe wird erzeugt.</source>
        <translation>Création de la série d'expositions.</translation>
    </message>
    <message>
        <source>Automatisch öffnen</source>
        <translation>Ouvrir automatiquement</translation>
    </message>
    <message>
        <source>Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?</source>
        <translation>Ouvrir la série d'expositions créée dans votre éditeur externe ?</translation>
    </message>
    <message>
        <source>Die Belichtungsreihe hat keine Tiefenkarte.</source>
        <translation>La série d'expositions n'a pas de carte de profondeur.</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Enregistrer la carte de profondeur</translation>
    </message>
    <message>
        <source>Tiefenkarte wird gespeichert</source>
        <translation>Enregistrement de la carte de profondeur</translation>
    </message>
    <message>
        <source>Zu wenig Speicher für den VRML-Export verfügbar.</source>
        <translation>Mémoire insuffisante pour l'export VRML.</translation>
    </message>
    <message>
        <source>Nicht genug RAM zum Speichern verfügbar.</source>
        <translation>Pas assez de mémoire vive pour l'enregistrement.</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Belichtungsreihe exportieren</source>
        <translation>Exporter la série d'expositions</translation>
    </message>
    <message>
        <source>Belichtungsreihe erzeugen</source>
        <translation>Créer une série d'expositions</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Enregistrer la carte de profondeur</translation>
    </message>
    <message>
        <source>VRML Export</source>
        <translation>Export VRML</translation>
    </message>
</context>
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Belichtungsreihe erzeugen</source>
        <translation>Créer une série d'expositions</translation>
    </message>
    <message>
        <source>Wie viele Belichtungen soll die Belichtungsreihe beinhalten?</source>
        <translation>Combien d'expositions la série doit-elle contenir ?</translation>
    </message>
    <message>
        <source>Drei (-2, 0 EV, +2)</source>
        <translation>Trois (-2, 0 EV, +2)</translation>
    </message>
    <message>
        <source>Fünf (-2 .. 0 EV .. +2)</source>
        <translation>Cinq (-2 .. 0 EV .. +2)</translation>
    </message>
    <message>
        <source>Neun (-4 .. 0 EV .. +4)</source>
        <translation>Neuf (-4 .. 0 EV .. +4)</translation>
    </message>
</context>
</TS>
