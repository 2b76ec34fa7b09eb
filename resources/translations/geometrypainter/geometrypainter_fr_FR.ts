<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CGeometryPainter</name>
    <message>
        <source>Geometry Painter</source>
        <translation>Éditeur de géométries</translation>
    </message>
    <message>
        <source>Rundung</source>
        <translation>Arrondi</translation>
    </message>
    <message>
        <source>Raute</source>
        <translation>Losange</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Netteté</translation>
    </message>
    <message>
        <source>Weich</source>
        <translation>Doux</translation>
    </message>
    <message>
        <source>Scharf</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Stärke</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>Gering</source>
        <translation>Faible</translation>
    </message>
    <message>
        <source>Hoch</source>
        <translation>Forte</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Alle Geometrien löschen</source>
        <translation>Supprimer toutes les géométries</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien wirklich gelöscht werden?</source>
        <translation>Voulez-vous vraiment supprimer toutes les géométries ?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Exponent</source>
        <translation>Forme de la géométrie choisie : du losange à l'ellipse puis au rectangle</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Sharpness</source>
        <translation>Bord de la géométrie choisie : fondu doux ou limite nette</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Intensity</source>
        <translation>Intensité de l'effet dans la géométrie choisie</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Reset</source>
        <translation>Supprimer toutes les géométries de cet effet</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Add Positive</source>
        <translation>Ajouter une géométrie positive : l'effet s'applique à l'intérieur</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Add Negative</source>
        <translation>Ajouter une géométrie négative : l'effet est retiré à l'intérieur</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Invert Selected</source>
        <translation>Inverser la géométrie choisie (positive et négative échangées)</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Duplicate Selected</source>
        <translation>Dupliquer la géométrie choisie ; la copie se place au centre de l'image</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Delete Selected</source>
        <translation>Supprimer la géométrie choisie</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Invert All</source>
        <translation>Inverser toutes les géométries</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries None</source>
        <translation>Ne transmettre aucune géométrie à l'aperçu</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries Single</source>
        <translation>Transmettre seulement la géométrie active à l'aperçu</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries All</source>
        <translation>Transmettre toutes les géométries à l'aperçu</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Select Next Geometry</source>
        <translation>Choisir la géométrie suivante</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Select Previous Geometry</source>
        <translation>Choisir la géométrie précédente</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Beenden</source>
        <translation>Fermer l'éditeur ; les géométries sont conservées</translation>
    </message>
</context>
</TS>
