<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>HDRBatchWindow</name>
    <message>
        <source>Dateiformat wird nicht unterstützt</source>
        <translation>Format de fichier non pris en charge</translation>
    </message>
    <message>
        <source>Datei konnte nicht gelesen werden</source>
        <translation>Impossible de lire le fichier</translation>
    </message>
    <message>
        <source>%1 Datei(en) konnten nicht gelesen werden</source>
        <translation>%1 fichier(s) illisible(s)</translation>
    </message>
    <message>
        <source>Bitte gültigen Quell &amp; Zielordner wählen...</source>
        <translation>Veuillez choisir des dossiers source et cible valides...</translation>
    </message>
    <message>
        <source>Quellpfad auswählen</source>
        <translation>Choisir le dossier source</translation>
    </message>
    <message>
        <source>Der Quellordner wird nach Dateien durchsucht.</source>
        <translation>Recherche de fichiers dans le dossier source.</translation>
    </message>
    <message>
        <source>Der Quellordner enthält keine Bilddateien.</source>
        <translation>Le dossier source ne contient aucun fichier image.</translation>
    </message>
    <message>
        <source>Order wird nach Belichtungsreihen durchsucht...</source>
        <translation>Recherche de séries d'expositions dans le dossier...</translation>
    </message>
    <message>
        <source>Starten</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Previews der gefundenen Belichtungsreihen werden erzeugt...</source>
        <translation>Création des aperçus des séries trouvées...</translation>
    </message>
    <message>
        <source>Bildersuche abgeschlossen</source>
        <translation>Recherche d'images terminée</translation>
    </message>
    <message>
        <source>Belichtungsreihen anpassen oder Berechnung starten</source>
        <translation>Ajustez les séries d'expositions ou lancez le traitement</translation>
    </message>
    <message>
        <source>Bitte wählen Sie eine oder mehrere Dateien aus.</source>
        <translation>Veuillez sélectionner un ou plusieurs fichiers.</translation>
    </message>
</context>
</TS>
