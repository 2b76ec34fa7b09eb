<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>HDRHistogramDockWidget</name>
    <message>
        <source>Luminanz</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>G</source>
        <translation>V</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>kumulativ</source>
        <translation>cumulatif</translation>
    </message>
    <message>
        <source>tooltip Histogramm Luminanz</source>
        <translation>Afficher la courbe de luminance de l'histogramme</translation>
    </message>
    <message>
        <source>tooltip Histogramm Rotanteil</source>
        <translation>Afficher le canal rouge de l'histogramme</translation>
    </message>
    <message>
        <source>tooltip Histogramm Grünanteil</source>
        <translation>Afficher le canal vert de l'histogramme</translation>
    </message>
    <message>
        <source>tooltip Histogramm Blauanteil</source>
        <translation>Afficher le canal bleu de l'histogramme</translation>
    </message>
    <message>
        <source>tooltip Histogramm kumulativ</source>
        <translation>Dessiner l'histogramme cumulé : chaque valeur additionne toutes les valeurs plus sombres</translation>
    </message>
</context>
<context>
    <name>HDRImageLabel</name>
    <message>
        <source>Leertaste zum stoppen</source>
        <translation>Appuyez sur la barre d'espace pour arrêter</translation>
    </message>
    <message>
        <source>Vorschaubilder werden erzeugt</source>
        <translation>Création des aperçus</translation>
    </message>
    <message>
        <source>Bitte einen Moment Geduld</source>
        <translation>Veuillez patienter un instant</translation>
    </message>
</context>
</TS>
