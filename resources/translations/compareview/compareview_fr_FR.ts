<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CCompareDockWidget</name>
    <message>
        <source>Compare Window</source>
        <translation>Fenêtre de comparaison</translation>
    </message>
    <message>
        <source>tooltip Compare Window Vertikal</source>
        <translation>Séparer l'image par une ligne verticale</translation>
    </message>
    <message>
        <source>tooltip Compare Window Horizontal</source>
        <translation>Séparer l'image par une ligne horizontale</translation>
    </message>
    <message>
        <source>tooltip Compare Window Diagonal1</source>
        <translation>Séparer l'image selon la diagonale d'en haut à droite à en bas à gauche</translation>
    </message>
    <message>
        <source>tooltip Compare Window Diagonal2</source>
        <translation>Séparer l'image selon la diagonale d'en haut à gauche à en bas à droite</translation>
    </message>
    <message>
        <source>tooltip Compare Window Buffer Flip</source>
        <translation>Échanger les deux images entre les côtés</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Toggle</source>
        <translation>Hachurer les pixels de la luminosité choisie</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Mode</source>
        <translation>Luminosité marquée : près des deux seuils, entre eux ou en dehors</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Thresholds</source>
        <translation>Faites glisser les deux poignées pour régler les seuils de luminosité bas et haut ; double-cliquez sur une poignée pour la remettre en place</translation>
    </message>
    <message>
        <source>HDR Compare Window Post Processing</source>
        <translation>Post-traitement</translation>
    </message>
    <message>
        <source>HDR Compare Window Exposure Series</source>
        <translation>Série d'expositions</translation>
    </message>
</context>
</TS>
