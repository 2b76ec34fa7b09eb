<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>HDRBatchWindow</name>
    <message>
        <source>Stapelverarbeitung</source>
        <translation>Traitement par lots</translation>
    </message>
    <message>
        <source>Belichtungsreihen-Browser</source>
        <translation>Navigateur de séries d'expositions</translation>
    </message>
    <message>
        <source>Quelldaten</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Quellordner:</source>
        <translation>Dossier source :</translation>
    </message>
    <message>
        <source>Tooltip Quellpfad auswählen</source>
        <translation>Choisir le dossier source</translation>
    </message>
    <message>
        <source>Zuordnung:</source>
        <translation>Regroupement :</translation>
    </message>
    <message>
        <source>Zuordnungsverfahren wählen</source>
        <translation>Choisir comment les images sont regroupées en séries</translation>
    </message>
    <message>
        <source>Automatische Zuordnung</source>
        <translation>Regroupement automatique</translation>
    </message>
    <message>
        <source>Einzelbilder</source>
        <translation>Images individuelles</translation>
    </message>
    <message>
        <source>2-Bilder Gruppierung</source>
        <translation>Groupes de 2 images</translation>
    </message>
    <message>
        <source>3-Bilder Gruppierung</source>
        <translation>Groupes de 3 images</translation>
    </message>
    <message>
        <source>4-Bilder Gruppierung</source>
        <translation>Groupes de 4 images</translation>
    </message>
    <message>
        <source>5-Bilder Gruppierung</source>
        <translation>Groupes de 5 images</translation>
    </message>
    <message>
        <source>6-Bilder Gruppierung</source>
        <translation>Groupes de 6 images</translation>
    </message>
    <message>
        <source>7-Bilder Gruppierung</source>
        <translation>Groupes de 7 images</translation>
    </message>
    <message>
        <source>8-Bilder Gruppierung</source>
        <translation>Groupes de 8 images</translation>
    </message>
    <message>
        <source>9-Bilder Gruppierung</source>
        <translation>Groupes de 9 images</translation>
    </message>
    <message>
        <source>Unterverzeichnisse einbeziehen</source>
        <translation>Inclure les sous-dossiers</translation>
    </message>
    <message>
        <source>Checkbox rekursiv</source>
        <translation>Lire aussi les images de tous les sous-dossiers du dossier source</translation>
    </message>
    <message>
        <source>Ausgabedaten</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Zielordner:</source>
        <translation>Dossier cible :</translation>
    </message>
    <message>
        <source>Tooltip Ausgabepfad auswählen</source>
        <translation>Choisir le dossier des résultats</translation>
    </message>
    <message>
        <source>Zielformat:</source>
        <translation>Format de sortie :</translation>
    </message>
    <message>
        <source>Speicherformat wählen</source>
        <translation>Choisir le format de fichier des résultats</translation>
    </message>
    <message>
        <source>Dateien auf Festplatte umsortieren</source>
        <translation>Trier les fichiers en dossiers sur le disque</translation>
    </message>
    <message>
        <source>tooltip Dateien auf Festplatte umsortieren</source>
        <translation>Déplacer les fichiers de chaque série dans un dossier propre du dossier cible, sans calculer d'images</translation>
    </message>
    <message>
        <source>Dateifilter</source>
        <translation>Filtre de fichiers</translation>
    </message>
    <message>
        <source>Dateityp:</source>
        <translation>Type de fichier :</translation>
    </message>
    <message>
        <source>tooltip Dateiextension Filter wählen</source>
        <translation>Ne lire que les fichiers de ce type</translation>
    </message>
    <message>
        <source>alle Bilder</source>
        <translation>Toutes les images</translation>
    </message>
    <message>
        <source>Kamera RAW</source>
        <translation>RAW d'appareil photo</translation>
    </message>
    <message>
        <source>Jpeg</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>Tif</source>
        <translation>TIFF</translation>
    </message>
    <message>
        <source>Png</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>HDR-Formate</source>
        <translation>Formats HDR</translation>
    </message>
    <message>
        <source>Textfilter:</source>
        <translation>Filtre de texte :</translation>
    </message>
    <message>
        <source>tooltip Textfilter eingeben</source>
        <translation>Ne lire que les fichiers dont le nom contient ce texte</translation>
    </message>
    <message>
        <source>Tooltip Textfilter zurücksetzen</source>
        <translation>Effacer le filtre de texte</translation>
    </message>
    <message>
        <source>Verarbeitung</source>
        <translation>Traitement</translation>
    </message>
    <message>
        <source>HDR Voreinstellung:</source>
        <translation>Préréglage HDR :</translation>
    </message>
    <message>
        <source>Batch HDR Preset</source>
        <translation>Préréglage de fusion HDR pour toutes les séries</translation>
    </message>
    <message>
        <source>PP Voreinstellung:</source>
        <translation>Préréglage de post-traitement :</translation>
    </message>
    <message>
        <source>Batch PostProcessing Preset</source>
        <translation>Préréglage de post-traitement pour toutes les séries</translation>
    </message>
    <message>
        <source>360 Grad Panorama mode</source>
        <translation>Mode panorama 360°</translation>
    </message>
    <message>
        <source>tooltip 360 Grad Panorama mode</source>
        <translation>Traiter les images comme des panoramas à 360° dont les bords gauche et droit se rejoignent</translation>
    </message>
    <message>
        <source>automatische Bildoptimierung</source>
        <translation>Optimisation automatique de l'image</translation>
    </message>
    <message>
        <source>tooltip automatische Bildoptimierung</source>
        <translation>Optimiser automatiquement chaque résultat</translation>
    </message>
    <message>
        <source>Belichtungsreihen</source>
        <translation>Séries d'expositions</translation>
    </message>
    <message>
        <source>Batch Belichtungsreihenbereich</source>
        <translation>Les séries d'expositions trouvées ; un clic droit modifie le regroupement</translation>
    </message>
    <message>
        <source>Button alle Reihen aktivieren</source>
        <translation>Activer toutes les séries</translation>
    </message>
    <message>
        <source>alle Reihen aktivieren</source>
        <translation>Marquer toutes les séries pour le traitement</translation>
    </message>
    <message>
        <source>Button alle Reihen deaktivieren</source>
        <translation>Désactiver toutes les séries</translation>
    </message>
    <message>
        <source>alle Reihen deaktivieren</source>
        <translation>Exclure toutes les séries du traitement</translation>
    </message>
    <message>
        <source>Button 1-Bild Reihen entfernen</source>
        <translation>Supprimer les séries d'une image</translation>
    </message>
    <message>
        <source>1-Bild Reihen entfernen</source>
        <translation>Supprimer toutes les séries d'une seule image</translation>
    </message>
    <message>
        <source>Button selektierte einladen</source>
        <translation>Charger les images sélectionnées</translation>
    </message>
    <message>
        <source>Selektierte Bilder einladen</source>
        <translation>Charger les images sélectionnées dans la fenêtre principale</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Stapelverarbeitung Abbrechen</source>
        <translation>Fermer le traitement par lots</translation>
    </message>
    <message>
        <source>Stapelverarbeitung starten</source>
        <translation>Lancer le traitement par lots</translation>
    </message>
    <message>
        <source>Stapelverarbeitung auf Standardwerte zurücksetzen</source>
        <translation>Rétablir les valeurs par défaut du traitement par lots</translation>
    </message>
    <message>
        <source>Batchbutton Beenden</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Browser beenden</source>
        <translation>Fermer le navigateur</translation>
    </message>
    <message>
        <source>TIF 8-Bit (*.tif)</source>
        <translation>TIFF 8 bits (*.tif)</translation>
    </message>
    <message>
        <source>Jpeg 8-Bit (*.jpg)</source>
        <translation>JPEG 8 bits (*.jpg)</translation>
    </message>
    <message>
        <source>TIFF 16-Bit (*.tiff)</source>
        <translation>TIFF 16 bits (*.tiff)</translation>
    </message>
    <message>
        <source>PNG 16-Bit (*.png)</source>
        <translation>PNG 16 bits (*.png)</translation>
    </message>
    <message>
        <source>Jpeg 16-Bit (*.jp2)</source>
        <translation>JPEG 2000 16 bits (*.jp2)</translation>
    </message>
    <message>
        <source>Radiance RGBE (*.hdr)</source>
        <translation>Radiance RGBE (*.hdr)</translation>
    </message>
    <message>
        <source>Open EXR (*.exr)</source>
        <translation>OpenEXR (*.exr)</translation>
    </message>
    <message>
        <source>TIFF 32-Bit (*.tif32)</source>
        <translation>TIFF 32 bits (*.tif32)</translation>
    </message>
    <message>
        <source>Portable Floatmap 32-Bit (*.pfm)</source>
        <translation>Portable Float Map 32 bits (*.pfm)</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Batch Dateisortierung wurde aktiviert.</source>
        <translation>Le tri des fichiers est activé : le traitement déplace les fichiers de chaque série dans un dossier propre et ne calcule aucune image.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>HDRBatchExposureWidget</name>
    <message>
        <source>gefundene Belichtungsreihe</source>
        <translation>Série trouvée : sa coche l'inclut dans le traitement, un clic droit la modifie</translation>
    </message>
    <message>
        <source>gefundene Belichtungsreihe Browser</source>
        <translation>Série trouvée : un clic choisit une image, un double-clic sur le résultat ouvre la série</translation>
    </message>
    <message>
        <source>Als Projekt öffnen</source>
        <translation>Ouvrir comme projet</translation>
    </message>
    <message>
        <source>Belichtungsreihe deaktivieren</source>
        <translation>Désactiver la série</translation>
    </message>
    <message>
        <source>Belichtungsreihe entfernen</source>
        <translation>Supprimer la série</translation>
    </message>
    <message>
        <source>Bild in neue Reihe verschieben</source>
        <translation>Déplacer l'image dans une nouvelle série</translation>
    </message>
    <message>
        <source>Bild ausschneiden</source>
        <translation>Couper l'image</translation>
    </message>
    <message>
        <source>Bild einfügen</source>
        <translation>Coller l'image</translation>
    </message>
    <message>
        <source>Bild entfernen</source>
        <translation>Retirer l'image</translation>
    </message>
    <message>
        <source>HDR Berechnung</source>
        <translation>Fusion HDR</translation>
    </message>
    <message>
        <source>Post Processing</source>
        <translation>Post-traitement</translation>
    </message>
    <message>
        <source>Belichtungsreihe konnte nicht geladen werden.</source>
        <translation>La série d'expositions n'a pas pu être chargée.</translation>
    </message>
</context>
<context>
    <name>HDRBatchProcessThread</name>
    <message>
        <source>abgeschlossen</source>
        <translation>terminé(s)</translation>
    </message>
    <message>
        <source>geschätze Restzeit</source>
        <translation>temps restant estimé</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>minute</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>secondes</translation>
    </message>
    <message>
        <source>Sekunde</source>
        <translation>seconde</translation>
    </message>
</context>
</TS>
