<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CStencilPainter</name>
    <message>
        <source>Stencil Painter</source>
        <translation>Éditeur de tampons</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Selektierter Bereich</source>
        <translation>Zone sélectionnée</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Korrektureinheiten</source>
        <translation>Corrections</translation>
    </message>
    <message>
        <source>Alle Korrekturen löschen</source>
        <translation>Supprimer toutes les corrections</translation>
    </message>
    <message>
        <source>Sollen alle Korrekturen wirklich gelöscht werden?</source>
        <translation>Voulez-vous vraiment supprimer toutes les corrections ?</translation>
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
        <source>tooltip Stencil Window Zoom</source>
        <translation>Agrandissement de l'image : à gauche l'image entière, à droite dix points d'écran par pixel. Les corrections ne se posent qu'à partir d'un certain agrandissement.</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Show Variation</source>
        <translation>Vue des variations : montre où l'image a de la structure et révèle poussières et rayures dans les zones lisses</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Variation Intensity</source>
        <translation>Intensité de la vue des variations</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Stencil Active</source>
        <translation>Activer ou désactiver les corrections dans l'image (avant/après)</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Show Sources</source>
        <translation>Afficher les cercles source de toutes les corrections, pas seulement celui de la correction choisie</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Recalc All</source>
        <translation>Rechercher à nouveau la meilleure source pour toutes les corrections à source automatique</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Delete All</source>
        <translation>Supprimer toutes les corrections</translation>
    </message>
    <message>
        <source>tooltip Stencil Window New Stencil</source>
        <translation>Nouvelle correction : le prochain clic dans l'image la place</translation>
    </message>
    <message>
        <source>tooltip Stencil Window New Stencil Size</source>
        <translation>Taille des nouvelles corrections</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Stencil Size</source>
        <translation>Taille de la correction choisie ; elle cherche ensuite une nouvelle source</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Best Match</source>
        <translation>Rechercher de nouveau automatiquement la meilleure source de la correction choisie</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Delete</source>
        <translation>Supprimer la correction choisie</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Finish</source>
        <translation>Fermer la fenêtre ; les corrections sont conservées et appliquées au résultat</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Neuberechnung</source>
        <translation>Recalcul</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>Kratzer/Sensorverunreinigungen</source>
        <translation>Rayures/poussières du capteur</translation>
    </message>
    <message>
        <source>Korrekturfenster Öffnen</source>
        <translation>Ouvrir la fenêtre de correction</translation>
    </message>
    <message>
        <source>tooltip Kratzer &amp; Sensorfehler</source>
        <translation>Supprimer rayures et poussières du capteur : des cercles de correction copient une partie adaptée de l'image sur le défaut</translation>
    </message>
    <message>
        <source>tooltip Korrekturfenster Öffnen</source>
        <translation>Ouvre la fenêtre de correction sur le résultat actuel</translation>
    </message>
    <message>
        <source>tooltip Stencil an/aus</source>
        <translation>Activer ou désactiver les corrections dans le résultat</translation>
    </message>
</context>
</TS>
