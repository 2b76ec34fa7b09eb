<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CSequencePlayer</name>
    <message>
        <source>Sequence Player</source>
        <translation>Lecteur de séquence</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Enable Image Blend</source>
        <translation>Fondu enchaîné entre les expositions ; désactivé : changement à mi-chemin</translation>
    </message>
    <message>
        <source>Gewichtung</source>
        <translation>Pondération</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Weight Blend</source>
        <translation>Dans quelle mesure les cartes de pondération éclaircissent ou assombrissent l'image</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode PingPong</source>
        <translation>Lire alternativement en avant et en arrière</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode Forward</source>
        <translation>Lire en avant et recommencer au début</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode Backward</source>
        <translation>Lire en arrière et recommencer à la fin</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Play Pause</source>
        <translation>Démarrer ou mettre en pause la lecture</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Speed</source>
        <translation>Expositions par seconde</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Defaults</source>
        <translation>Rétablir les réglages de lecture par défaut</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Close</source>
        <translation>Fermer le lecteur de séquence</translation>
    </message>
</context>
<context>
    <name>HDRPanoramaView</name>
    <message>
        <source>Panorama Viewer</source>
        <translation>Visionneuse de panorama</translation>
    </message>
    <message>
        <source>Panorama Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>tooltip Panoramaview reset</source>
        <translation>Revenir à la vue de départ</translation>
    </message>
    <message>
        <source>tooltip Panoramaview MouseVertikalInvert</source>
        <translation>Inverser le sens vertical de la souris</translation>
    </message>
    <message>
        <source>tooltip Panoramaview MouseHorizontalInvert</source>
        <translation>Inverser le sens horizontal de la souris</translation>
    </message>
    <message>
        <source>Panorama Automatic</source>
        <translation>Visite auto</translation>
    </message>
    <message>
        <source>tooltip Panoramaview automatic</source>
        <translation>Regarder autour automatiquement</translation>
    </message>
    <message>
        <source>Panorama Exit</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>tooltip Panoramaview verlassen</source>
        <translation>Fermer la visionneuse de panorama</translation>
    </message>
</context>
<context>
    <name>HDRHistoryView</name>
    <message>
        <source>History Viewer</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Bilder</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>tooltip Histoyview ImageButton</source>
        <translation>Afficher les entrées d'images</translation>
    </message>
    <message>
        <source>Projekte</source>
        <translation>Projets</translation>
    </message>
    <message>
        <source>tooltip Histoyview ProjectButton</source>
        <translation>Afficher les entrées de projets</translation>
    </message>
    <message>
        <source>Tooltip History Daysback</source>
        <translation>N'afficher que les entrées de cette période</translation>
    </message>
    <message>
        <source>heute</source>
        <translation>aujourd'hui</translation>
    </message>
    <message>
        <source>1 Woche</source>
        <translation>1 semaine</translation>
    </message>
    <message>
        <source>1 Monat</source>
        <translation>1 mois</translation>
    </message>
    <message>
        <source>3 Monate</source>
        <translation>3 mois</translation>
    </message>
    <message>
        <source>1 Jahr</source>
        <translation>1 an</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>toutes</translation>
    </message>
    <message>
        <source>History löschen</source>
        <translation>Supprimer l'historique</translation>
    </message>
    <message>
        <source>tooltip History löschen</source>
        <translation>Supprimer toutes les entrées de l'historique</translation>
    </message>
    <message>
        <source>Automatisch</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>tooltip History automatisch</source>
        <translation>Parcourir les entrées automatiquement</translation>
    </message>
    <message>
        <source>History Exit</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>tooltip Historyview verlassen</source>
        <translation>Fermer l'historique</translation>
    </message>
    <message>
        <source>History löschen?</source>
        <translation>Supprimer l'historique ?</translation>
    </message>
    <message>
        <source>Wollen Sie alle History Einträge endgültig löschen?</source>
        <translation>Voulez-vous supprimer définitivement toutes les entrées de l'historique ?</translation>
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
        <source>Eintrag</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Auflösung</source>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>Megapixel</source>
        <translation>mégapixels</translation>
    </message>
    <message>
        <source>Kameradaten</source>
        <translation>Données de l'appareil</translation>
    </message>
    <message>
        <source>Hinzugefügt</source>
        <translation>Ajouté</translation>
    </message>
    <message>
        <source>keine Einträge gefunden</source>
        <translation>aucune entrée trouvée</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Verlauf aktualisieren</source>
        <translation>Mise à jour de l'historique</translation>
    </message>
</context>
</TS>
