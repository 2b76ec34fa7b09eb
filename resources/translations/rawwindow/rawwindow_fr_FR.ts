<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CRawModule</name>
    <message>
        <source>Raw Adjust Window</source>
        <translation>Fenêtre de réglage RAW</translation>
    </message>
    <message>
        <source>Unbearbeitet</source>
        <translation>Non modifié</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Reset To Defaults</source>
        <translation>Remettre toutes les valeurs à leur réglage par défaut</translation>
    </message>
    <message>
        <source>Anwenden</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Anwenden</source>
        <translation>Appliquer les réglages à toutes les images de la série d'expositions et fermer la fenêtre</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Schließen</source>
        <translation>Fermer la fenêtre sans modifier les images</translation>
    </message>
</context>
<context>
    <name>CRawModuleControls</name>
    <message>
        <source>Weißabgleich</source>
        <translation>Balance des blancs</translation>
    </message>
    <message>
        <source>Entrauschen / Schärfen</source>
        <translation>Débruitage / netteté</translation>
    </message>
    <message>
        <source>Farbbalance</source>
        <translation>Balance des couleurs</translation>
    </message>
    <message>
        <source>Belichtung</source>
        <translation>Exposition</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Détail</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Verzeichnung</source>
        <translation>Distorsion</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Automatisch einpassen</source>
        <translation>Ajuster automatiquement</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window DistortionAutofit</source>
        <translation>Agrandir automatiquement l'image corrigée pour qu'aucun bord vide ne subsiste</translation>
    </message>
    <message>
        <source>360-Grad Panorama-Modus</source>
        <translation>Mode panorama à 360 degrés</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window PanoramaMode</source>
        <translation>Traiter les images comme un panorama à 360 degrés : les bords gauche et droit se rejoignent</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe Pipette</source>
        <translation>Prélever à la pipette la couleur d'une zone neutre de l'image</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe Zurücksetzen</source>
        <translation>Réinitialiser la couleur de la balance des blancs</translation>
    </message>
</context>
<context>
    <name>CRawModuleExposure</name>
    <message>
        <source>Masterbild</source>
        <translation>Image maître</translation>
    </message>
</context>
<context>
    <name>CRawModuleOptions</name>
    <message>
        <source>tooltip Raw Adjust Window Preview Mode</source>
        <translation>Mode aperçu : calculer l'aperçu à partir de l'image réduite (rapide) ; désactivé : en pleine résolution</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Smooth Transform</source>
        <translation>Afficher l'image avec un lissage</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Zoom</source>
        <translation>Agrandissement de la vue de l'image</translation>
    </message>
</context>
<context>
    <name>CRawModuleSelector</name>
    <message>
        <source>tooltip Raw Adjust Window Category Selector All</source>
        <translation>Afficher tous les groupes</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Category Selector %1</source>
        <translation>N'afficher que le groupe « %1 »</translation>
    </message>
</context>
<context>
    <name>CRawModuleTopControls</name>
    <message>
        <source>tooltip Raw Adjust Window Grid</source>
        <translation>Superposer une grille à l'image</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Grid Size</source>
        <translation>Taille des cellules de la grille</translation>
    </message>
</context>
</TS>
