<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Der Addon-Ordner oder einer seiner Unterordner ist eine Verknüpfung. Aus Sicherheitsgründen wurde nichts importiert:</source>
        <translation>Le dossier des modules complémentaires ou l’un de ses sous-dossiers est un lien. Par sécurité, rien n’a été importé :</translation>
    </message>
    <message>
        <source>Das Projekt enthält %1 Undo-Punkte; die neuesten %2 wurden übernommen</source>
        <translation>Le projet contient %1 points d’annulation ; les %2 plus récents ont été repris</translation>
    </message>
</context>
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Dateinamen im Projekt enthielten Ordnerangaben; nur die Namen wurden übernommen</source>
        <translation>Des noms de fichiers du projet contenaient des dossiers ; seuls les noms ont été repris</translation>
    </message>
    <message>
        <source>Das Projekt nennt kein Masterbild: ein Masterbild wurde gewählt</source>
        <translation>Le projet n’indique aucune image maîtresse : une image maîtresse a été choisie</translation>
    </message>
    <message>
        <source>Projekt konnte nicht geladen werden</source>
        <translation>Le projet n’a pas pu être chargé</translation>
    </message>
</context>
<context>
    <name>CPostProcessing</name>
    <message>
        <source>Die Voreinstellung %1 ist keine Datei oder größer als %2 MB und wurde nicht geladen</source>
        <translation>Le préréglage %1 n’est pas un fichier ou dépasse %2 Mo et n’a pas été chargé</translation>
    </message>
</context>
<context>
    <name>HDRPresetsDockWidget</name>
    <message>
        <source>Zu große Presets (mehr als %1 MB) oder keine Dateien:</source>
        <translation>Préréglages trop volumineux (plus de %1 Mo) ou non-fichiers :</translation>
    </message>
</context>
</TS>
